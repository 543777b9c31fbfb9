#pragma once

#include <QWidget>

struct Struct_Context;

// The temperature-source page. Still a placeholder: it shows what will be there.
class SetField : public QWidget
{
    Q_OBJECT

public:
    explicit SetField(QWidget *parent = nullptr);
    ~SetField() override;

    void SetData(Struct_Context *context);

    // False while the connection test runs.
    bool IsTestFinished() const;

    // Stands in for the connection test until the page is built.
    void SetTestRunning(bool running);

private:
    Struct_Context *m_context = nullptr;
    bool m_testFinished = true;
};
