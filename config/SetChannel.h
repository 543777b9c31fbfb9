#pragma once

#include <QWidget>

struct Struct_Context;

// The channel-configuration page. Still a placeholder: it shows what will be there.
class SetChannel : public QWidget
{
    Q_OBJECT

public:
    explicit SetChannel(QWidget *parent = nullptr);
    ~SetChannel() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
