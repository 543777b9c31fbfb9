#pragma once

#include <QWidget>

struct Struct_Context;

// The reference-thermometer page. Still a placeholder: it shows what will be there.
class SetCriteria : public QWidget
{
    Q_OBJECT

public:
    explicit SetCriteria(QWidget *parent = nullptr);
    ~SetCriteria() override;

    void SetData(Struct_Context *context);

    // False while the connection test runs.
    bool IsTestFinished() const;

    // Stands in for the connection test until the page is built.
    void SetTestRunning(bool running);

private:
    Struct_Context *m_context = nullptr;
    bool m_testFinished = true;
};
