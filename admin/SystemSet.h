#pragma once

#include <QString>
#include <QWidget>

struct Struct_Context;

// The system-settings page. Still a placeholder: it shows what will be there.
class SystemSet : public QWidget
{
    Q_OBJECT

public:
    explicit SystemSet(QWidget *parent = nullptr);
    ~SystemSet() override;

    void SetData(Struct_Context *context);

    void RetranslateUi();

signals:
    void SQListClose_signals();
    void SQListOpen_signals();
    void Language_signals(QString language);

private:
    QString title() const;
    QString text() const;

    Struct_Context *m_context = nullptr;
};
