// The filter dialog offscreen, as a table of columns and typed texts: what it gives back, its refusals,
// the period shown and "Limpar Filtro"; and its screenshot.
#include "pos/documents/ui/form_filtro.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "pos/sale_data/consulta_vendas_emitidas.h"
#include "support/recording_message_hook.h"

// Drives the filter dialog with key events and checks the public fields that a caller reads once
// it has closed. A test sets ColunaSelecionada, and where needed Texto or the two dates, before
// show(). F3 accepts the dialog and Escape rejects it; FiltroSelecionado, Texto, DataInicial and
// DataFinal then carry the answer. Both tests call app() first, because a QWidget cannot be built
// without a QApplication. PrintTo lets a failed comparison show a QString as quoted text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tavil;
using namespace tavil::pos;

namespace {

QApplication &app()
{
    // QApplication keeps a reference to argc and the argv pointers for its whole life, so all
    // three are static. The application itself is never deleted, which leaves it alive for every
    // later test in the process.
    static int argc = 1;
    static char nome[] = "test_pos_documents_ui";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

// Types a text character by character (accented letters too) as key presses with their texts.
void digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        // A digit gets its own key code, so '7' gives Qt::Key_0 + 7 = Qt::Key_7. Other characters
        // get key 0 and travel in the event's text, which is what a QLineEdit inserts.
        QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, Qt::NoModifier,
                        QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, Qt::NoModifier,
                          QString(c));
        QApplication::sendEvent(w, &release);
    }
}

} // namespace

TEST(FiltroDialogo, ColunasTextosERecusas)
{
    app();
    struct Caso
    {
        const char *coluna, *digitado;
        bool aceito;
        const char *filtro, *texto, *mensagem;
    };
    // The expected text differs from the typed one where the dialog normalises it: "12,50" comes
    // back as "12.50" with a decimal point, and "7a" as "7". Refused rows leave filtro and texto
    // empty because those are not compared.
    const Caso casos[] = {
        {"VLR_TOTAL", "12,50", true, "filtro_valor", "12.50", ""},
        {"VLR_TOTAL", "12.5x", true, "filtro_valor", "125", ""}, // only digits and comma get through
        {"NF_NUMERO", "0", false, "", "", "Informe um número maior que 0."},
        {"ID_NFE", "3526000000000000000000000000000000000000012", false, "", "",
         "Informe uma chave de acesso com 44 dígitos."},
        {"CLIENTE", "   ", false, "", "", "Informe um valor para o filtro."},
        {"CLIENTE", "D'Ávila", true, "filtro_cliente", "D'Ávila", ""},
        {"ID_PDV", "7a", true, "filtro_caixa", "7", ""},
        {"STATUS", "100", true, "filtro_status", "100", ""},
    };
    for (const Caso &c : casos) {
        // A new hook per row keeps the messages of a refused row out of the check on the next one.
        auto hook = test::RecordingMessageHook::install();
        TfrmFiltro f;
        f.ColunaSelecionada = QString::fromLatin1(c.coluna);
        f.show();
        auto *edt = f.findChild<QLineEdit *>(QStringLiteral("edtTexto"));
        ASSERT_TRUE(f.gbTexto->isVisible()) << c.coluna;
        EXPECT_FALSE(f.gbData->isVisible());
        // The box is emptied first, so the result depends on the typed characters alone.
        edt->clear();
        digita(edt, QString::fromUtf8(c.digitado));
        QTest::keyClick(edt, Qt::Key_F3);
        if (c.aceito) {
            EXPECT_EQ(f.result(), QDialog::Accepted) << c.coluna;
            EXPECT_EQ(f.FiltroSelecionado, QString::fromLatin1(c.filtro));
            EXPECT_EQ(f.Texto, QString::fromUtf8(c.texto));
            EXPECT_TRUE(hook->texts().isEmpty());
        } else {
            // A refusal is recognised by the dialog still being open. result() would not show it,
            // because QDialog starts with 0, the same value as Rejected.
            EXPECT_TRUE(f.isVisible()) << c.coluna;
            EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
            // This has to stop the test on a mismatch, since front() on an empty container is
            // undefined.
            ASSERT_EQ(hook->entries().size(), 1u);
            EXPECT_EQ(hook->entries().front().caption, QStringLiteral("Atenção"));
        }
    }
}

TEST(FiltroDialogo, PeriodoELimparFiltro)
{
    app();
    {
        TfrmFiltro f;
        f.ColunaSelecionada = QStringLiteral("DT_EMISSAO");
        // DataZeroFiltro() counts as "no start date given", so the dialog proposes the last 30
        // days: opened on 31 March it shows 1 March to 31 March.
        f.DataInicial = DataZeroFiltro();
        f.show();
        EXPECT_TRUE(f.gbData->isVisible());
        EXPECT_FALSE(f.gbTexto->isVisible());
        EXPECT_EQ(f.dtpInicial->date(), QDate::currentDate().addDays(-30));
        EXPECT_EQ(f.dtpFinal->date(), QDate::currentDate());
        // QPixmap::save() does not create folders, so the relative folder must exist before the
        // screenshot is written.
        QDir().mkpath(QStringLiteral("screenshots"));
        f.grab().save(QStringLiteral("screenshots/pos_vendas_emitidas_filtro_periodo.png"));
        f.dtpInicial->setDate(QDate(2026, 12, 1));
        QTest::keyClick(&f, Qt::Key_F3);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.FiltroSelecionado, QStringLiteral("filtro_data_periodo"));
        EXPECT_EQ(f.DataInicial, QDate(2026, 12, 1));
    }
    {
        TfrmFiltro f;
        f.ColunaSelecionada = QStringLiteral("NF_SERIE");
        // Real dates handed in are shown as they are, in contrast to the 30-day proposal of the
        // block above.
        f.DataInicial = QDate(2026, 11, 2);
        f.DataFinal = QDate(2026, 11, 9);
        f.show();
        EXPECT_EQ(f.dtpInicial->date(), QDate(2026, 11, 2));
        EXPECT_EQ(f.dtpFinal->date(), QDate(2026, 11, 9));
    }
    {
        TfrmFiltro f;
        f.ColunaSelecionada = QStringLiteral("CLIENTE");
        f.Texto = QStringLiteral("Maria");
        f.show();
        EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("edtTexto"))->text(), QStringLiteral("Maria"));
        EXPECT_EQ(f.gbTexto->title(), QStringLiteral("Filtro por Cliente"));
        EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("Nome Cliente"));
        f.grab().save(QStringLiteral("screenshots/pos_vendas_emitidas_filtro.png"));
        // Clearing counts as an acceptance, not a cancel: the caller receives a period filter from
        // 1899 to 3000, and the "Maria" set before show() is gone from Texto.
        f.findChild<QPushButton *>(QStringLiteral("btnLimparFiltro"))->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.FiltroSelecionado, QStringLiteral("filtro_data_periodo"));
        EXPECT_EQ(f.DataInicial, QDate(1899, 12, 30));
        EXPECT_EQ(f.DataFinal, QDate(3000, 1, 1));
        EXPECT_TRUE(f.Texto.isEmpty());
    }
    {
        TfrmFiltro f;
        f.ColunaSelecionada = QStringLiteral("CLIENTE");
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
}
