/*
 * Puts a device page's connection test into a held, still-running state, then lets it end. start
 * finds the page kind by cast, installs a driver factory that hands out a blocking fake and
 * remembers it, fills the connection fields and clicks Test. release unblocks whichever fake was
 * made, answers the report dialog with OK and waits up to ten seconds for the page to go idle.
 * Call start before release, because the fake pointers stay null until the page's factory runs.
 */
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "FakeCollection.h"
#include "FakeSources.h"
#include "ModalResponder.h"
#include "SetCollection.h"
#include "SetCriteria.h"
#include "SetField.h"
#include "Tool.h"

// Holds a real connection test running on a device page: the page's driver is a fake that blocks
// in Open until release(), which then answers the test's report and waits for the page to be
// idle again.
class BusyPage
{
public:
    // Starts the test; false when the page is none of the device pages.
    bool start(QWidget *page)
    {
        m_page = page;
        if (auto *acquisition = qobject_cast<SetCollection *>(page)) {
            // The factory is installed before the click so the test gets the blocking fake. Its
            // Open does not return, so IsTestFinished stays false and start returns true.
            acquisition->SetDriverFactory([this](const QString &) {
                m_collection = new FakeCollection;
                m_collection->blockOpen = true;
                return m_collection;
            });
            page->findChild<QComboBox *>(QStringLiteral("comboBox_Communication"))
                ->setCurrentText(Tool::TranslateKey(QStringLiteral("网络")));
            page->findChild<QLineEdit *>(QStringLiteral("lineEdit_Com"))
                ->setText(QStringLiteral("127.0.0.1"));
            page->findChild<QLineEdit *>(QStringLiteral("lineEdit_BaudRate"))
                ->setText(QStringLiteral("5025"));
            acquisition->pt_Test_clicked();
            return !acquisition->IsTestFinished();
        }
        if (auto *source = qobject_cast<SetField *>(page)) {
            page->findChild<QComboBox *>(QStringLiteral("comboBox_Mode"))
                ->setCurrentText(Tool::TranslateKey(QStringLiteral("FLUKE 9190")));
            source->SetDriverFactory([this](const QString &) {
                m_field = new FakeField;
                m_field->block = true;
                return m_field;
            });
            // The port field takes m_port's name, so the field and criteria tests open that port.
            page->findChild<QComboBox *>(QStringLiteral("comboBox_Com"))
                ->setEditText(m_port.name());
            source->pt_Test_clicked();
            return !source->IsTestFinished();
        }
        if (auto *reference = qobject_cast<SetCriteria *>(page)) {
            page->findChild<QComboBox *>(QStringLiteral("comboBox_Type"))
                ->setCurrentText(Tool::TranslateKey(QStringLiteral("VQ RT55A")));
            reference->SetDriverFactory([this](const QString &) {
                m_criteria = new FakeCriteria;
                m_criteria->block = true;
                return m_criteria;
            });
            page->findChild<QComboBox *>(QStringLiteral("comboBox_Com"))
                ->setEditText(m_port.name());
            reference->pt_Test_clicked();
            return !reference->IsTestFinished();
        }
        return false;
    }

    // Lets the test end; true once the page reported and is idle.
    bool release()
    {
        // The responder exists before any fake is released, so the report dialog that follows the
        // unblock gets its OK instead of waiting.
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        if (m_collection)
            m_collection->release();
        if (m_field)
            m_field->release();
        if (m_criteria)
            m_criteria->release();
        // Needs the queued answer used and the page idle, or the page destroyed. Gives false after
        // 10000 ms.
        return QTest::qWaitFor(
            [&] { return responder.pending() == 0 && (!m_page || finished()); }, 10000);
    }

private:
    bool finished() const
    {
        if (auto *acquisition = qobject_cast<SetCollection *>(m_page.data()))
            return acquisition->IsTestFinished();
        if (auto *source = qobject_cast<SetField *>(m_page.data()))
            return source->IsTestFinished();
        if (auto *reference = qobject_cast<SetCriteria *>(m_page.data()))
            return reference->IsTestFinished();
        // A page of none of the three kinds counts as finished.
        return true;
    }

    // A QPointer, so a page deleted during the test reads as null instead of dangling.
    QPointer<QWidget> m_page;
    // These point to fakes built by the page's factory and are not deleted here. At most one is
    // set per start.
    FakeCollection *m_collection = nullptr;
    FakeField *m_field = nullptr;
    FakeCriteria *m_criteria = nullptr;
    SilentPort m_port;
};
