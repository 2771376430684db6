/*
 * Checks the warning about fiscal documents still pending, which is shown at most once a day for
 * each kind of document. Each test writes sales with an NF-e row, calls AvisaDocumentosPendentes
 * with a model and reads the messages caught by the hook. The day of the last warning is kept as a
 * parameter, so the tests also set or read that parameter to see whether the next call would
 * speak. The list itself depends on status, series, age and number, and each of these is varied
 * here.
 */
#include "shared/routines/finance/pending_documents.h"

#include "cancellation_fixture.h"

#include "shared/routines/business/parameter_rows.h"

using namespace tavil::shared;

namespace {

// Compared as exact text: the heading and each document line end in a carriage return, and "..."
// closes the list.
const QString kCabecalho = QStringLiteral(
    "Há Documentos Fiscais Pendentes, a não regularização são passíveis de sanções Fiscais. Lista de "
    "NFes/NFCes:\r");

class DocumentosPendentes : public tavil::test::CancelamentoTest
{
protected:
    // A sale of the model with its NF-e row of that status (empty: none), issued `dias` days ago.
    static void documento(int id, const QString &modelo, int numero, const QString &serie,
                          const QString &status, int dias)
    {
        // The fixture's sale takes no series, so the update that follows sets it. The same id
        // becomes the key of the NF-e row, so it must not repeat within a test.
        notaVenda(id, modelo, numero, 2, 1, hoje().addDays(-dias));
        exec(
            QStringLiteral("update TB_NFVENDA set NF_SERIE = '%1' where ID_NFVENDA = %2").arg(serie).arg(id));
        // An empty status is stored as SQL null, not as an empty text, while "204" goes in quoted.
        exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (%1, %1, %2)")
                 .arg(id)
                 .arg(status.isEmpty() ? QStringLiteral("null")
                                       : QLatin1Char('\'') + status + QLatin1Char('\'')));
    }
    static QString dia(const char *chave) { return LeParametro(conexao(), QString::fromLatin1(chave)); }
};

TEST_F(DocumentosPendentes, WarnsOnceADay)
{
    documento(1, QStringLiteral("55"), 123, QStringLiteral("1"), QStringLiteral("204"), 10);
    documento(2, QStringLiteral("55"), 124, QStringLiteral("1"), QString(), 3);
    documento(3, QStringLiteral("55"), 7, QStringLiteral("2"), QStringLiteral("999"), 1);
    documento(4, QStringLiteral("65"), 90, QStringLiteral("1"), QString(), 1); // NFC-e: not in the NF-e list
    AvisaDocumentosPendentes(QStringLiteral("55"));
    // Null, 204 and 999 all count as pending. Series come in ascending order and numbers
    // descending within each, so number 7 comes last although it was issued most recently.
    EXPECT_EQ(
        hook->texts(),
        QStringList{kCabecalho + QStringLiteral("N°: 124 Série: 1 Modelo: 55\rN°: 123 Série: 1 Modelo: 55\r"
                                                "N°: 7 Série: 2 Modelo: 55\r...")});
    EXPECT_EQ(dia("NFV_NOTAS_PENDENTES"), hoje().toString(QStringLiteral("dd/MM/yyyy")));
    // The day is a shared parameter (employee 0).
    EXPECT_EQ(
        contagem(QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO = 'NFV_NOTAS_PENDENTES' "
                                "and ID_FUNCIONARIO = 0")),
        1);
    hook->clear();
    // The stored day is now today, so the same three pending documents give no message.
    AvisaDocumentosPendentes(QStringLiteral("55"));
    EXPECT_TRUE(hook->texts().isEmpty());

    // The NFC-e have a day of their own.
    AvisaDocumentosPendentes(QStringLiteral("65"));
    EXPECT_EQ(hook->texts(), QStringList{kCabecalho + QStringLiteral("N°: 90 Série: 1 Modelo: 65\r...")});
    EXPECT_EQ(dia("NFCE_NOTAS_PENDENTES"), hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(DocumentosPendentes, FinalStatusesSeries99AndOldDocuments)
{
    int id = 1;
    // Each of these nine statuses must keep its document out of the list. The counter serves as
    // both key and number.
    for (const char *status : {"100", "101", "102", "110", "135", "155", "301", "302", "303"}) {
        documento(id, QStringLiteral("55"), id, QStringLiteral("1"), QString::fromLatin1(status), 2);
        ++id;
    }
    // A null status would make this document pending, so only its series 99 keeps it out.
    documento(id++, QStringLiteral("55"), 50, QStringLiteral("99"), QString(), 2);
    // Nothing pending: nothing shown and the day is not stored, so the next opening asks again.
    parametro(QStringLiteral("NFV_NOTAS_PENDENTES"), QStringLiteral("01/01/2020"));
    AvisaDocumentosPendentes(QStringLiteral("55"));
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(dia("NFV_NOTAS_PENDENTES"), QStringLiteral("01/01/2020"));

    // Pending only beyond 180 days: the day is stored, nothing shown.
    documento(id++, QStringLiteral("55"), 51, QStringLiteral("1"), QString(), 181);
    AvisaDocumentosPendentes(QStringLiteral("55"));
    EXPECT_TRUE(hook->texts().isEmpty());
    // The same silence as above, but a different outcome: a document pending for 181 days is
    // enough to store the day, though it is too old to be listed.
    EXPECT_EQ(dia("NFV_NOTAS_PENDENTES"), hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(DocumentosPendentes, TenNewestPerSeriesAndAnUnreadableDay)
{
    // Twelve documents of one series and one day, so only the number can decide which ten are
    // listed.
    for (int i = 1; i <= 12; ++i)
        documento(i, QStringLiteral("55"), 1000000000 + i, QStringLiteral("1"), QString(), 1);
    parametro(QStringLiteral("NFV_NOTAS_PENDENTES"), QStringLiteral("ontem"));
    // "ontem" cannot be read as a date and must not silence the warning. Model "1" brings up the
    // list of model 55 as well.
    AvisaDocumentosPendentes(QStringLiteral("1"));
    ASSERT_EQ(hook->texts().size(), 1);
    const QString texto = hook->texts().front();
    EXPECT_EQ(texto.count(QStringLiteral("N°: ")), 10);
    // Numbers above nine digits are not cut; the newest come first.
    EXPECT_TRUE(texto.startsWith(kCabecalho + QStringLiteral("N°: 1000000012 Série: 1 Modelo: 55\r")))
        << texto.toStdString();
    // Numbers ending in 12 down to 03 fill the ten places, so 02 is the first one left out.
    EXPECT_FALSE(texto.contains(QStringLiteral("N°: 1000000002 ")));
}

} // namespace
