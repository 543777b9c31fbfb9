#include "QWaiting.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

QWaiting::QWaiting(QWidget *parent)
    : QDialog(parent)
    , m_picture(new QLabel(this))
    , m_text(new QLabel(this))
    , m_movie(new QMovie(QStringLiteral(":/MERVO_Temp/Image/wait.gif"), QByteArray(), this))
    , m_layout(new QVBoxLayout(this))
{
    setModal(true);
    setWindowIcon(QIcon(QStringLiteral(":/MERVO_Temp/Image/MERVO_Temp.ico")));
    // Without a title of its own the window system would show the program file's name.
    setWindowTitle(QDialog::tr("温度验证与探头校准系统"));

    m_picture->setScaledContents(true);
    m_picture->setMovie(m_movie);
    m_movie->start();

    // The class has no meta-object of its own, so its text lives in the base class's context.
    m_text->setText(QDialog::tr("参数设置中，请稍等..."));

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_picture, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    m_layout->addWidget(m_text, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    fitText();
}

void QWaiting::SetText(QString text)
{
    m_text->setText(text);
    fitText();
}

void QWaiting::fitText()
{
    // As wide as the text needs where a language's words take more than the box's 300 pixels.
    setFixedSize(qMax(300, m_text->sizeHint().width() + 20), 80);
}

void QWaiting::reject()
{
    if (m_ownerCloses)
        QDialog::reject();
}

void QWaiting::closeEvent(QCloseEvent *event)
{
    // The window system's close (the title bar's button, Alt+F4) is spontaneous; the owner's
    // close() is not.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    m_ownerCloses = true;
    QDialog::closeEvent(event);
    m_ownerCloses = false;
}
