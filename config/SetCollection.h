#pragma once

#include <QWidget>

struct Struct_Context;

// The acquisition-device page. Still a placeholder: it shows what will be there.
class SetCollection : public QWidget
{
    Q_OBJECT

public:
    explicit SetCollection(QWidget *parent = nullptr);
    ~SetCollection() override;

    void SetData(Struct_Context *context);

    // False while the connection test runs.
    bool IsTestFinished() const;

    // Stands in for the connection test until the page is built.
    void SetTestRunning(bool running);

private:
    Struct_Context *m_context = nullptr;
    bool m_testFinished = true;
};
