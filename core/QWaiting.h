#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QVBoxLayout;

// The modal busy box shown while a worker thread runs. Its owner creates it with new, shows it
// and closes it when the worker reports back; the animation runs from construction on.
class QWaiting : public QDialog
{
public:
    explicit QWaiting(QWidget *parent = nullptr);

    void SetText(QString text);

private:
    QLabel *m_picture;
    QLabel *m_text;
    QMovie *m_movie;
    QVBoxLayout *m_layout;
};
