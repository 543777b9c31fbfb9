#pragma once

#include <QWidget>

struct Struct_Context;

// The page of the devices under validation. Still a placeholder: it shows what will be there.
class SetVerifyDevice : public QWidget
{
    Q_OBJECT

public:
    explicit SetVerifyDevice(QWidget *parent = nullptr);
    ~SetVerifyDevice() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
