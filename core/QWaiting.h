#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QVBoxLayout;

// The modal busy box shown while a worker thread runs. Its owner creates it with new, shows it
// and closes it (close(), hide() or delete) when the worker reports back; the animation runs from
// construction on. The user cannot close it: Esc and the window's close button do nothing, so
// the box and the input it holds back stay until the work has ended.
class QWaiting : public QDialog
{
public:
    explicit QWaiting(QWidget *parent = nullptr);

    void SetText(QString text);

    // Esc and anything else that rejects the box: ignored; the owner ends it.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fitText();

    QLabel *m_picture;
    QLabel *m_text;
    QMovie *m_movie;
    QVBoxLayout *m_layout;
    bool m_ownerCloses = false;
};
