// What a supplier's NF-e brings into the purchase besides its items: the billing (payment form, plan and
// payables), the items' entry CFOP, and the replication pause around the import seen by a listener of the
// database's events.
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

#include <gtest/gtest.h>

#include "backoffice/documents/purchase/imports/cfop_unidade_xml.h"
#include "backoffice/documents/purchase/imports/faturamento_xml_compra.h"
#include "backoffice/documents/purchase/imports/pausa_replicador.h"
#include "platform/db/events.h"
#include "shared/routines/db/sql_writes.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Shortens the case tables. An empty number is allowed and is used below to cut a list of charges
// short.
TCobrancaXML dup(const char *n, QDate venc, double valor)
{
    return {QString::fromLatin1(n), venc, Currency::fromDouble(valor)};
}

TEST(FaturamentoXmlCompra, FormaPlanoEContasPelaCobrancaDoDocumento)
{
    const QDate emissao(2026, 12, 10);
    struct Caso
    {
        const char *nome;
        QString indPag, tpag;
        QVector<TCobrancaXML> cobrancas;
        // In the cases below 1 goes with no payment, 2 with payment at sight and 3 with payment in
        // instalments.
        int forma;
        // Empty when no registered plan has as many instalments as the document has charges.
        std::optional<int> plano;
        QStringList documentos;
        std::vector<double> valores;
    };
    // In the last case the list ends at the charge without a number, so 004 is never reached. The
    // two charges before it select the two-instalment plan, 22. Charge 001 counts for that plan
    // but, having no value, gives no payable, which leaves 4567-002 alone.
    const std::vector<Caso> casos = {
        {"3.10 a prazo com três duplicatas",
         QStringLiteral("1"),
         QString(),
         {dup("001", emissao.addDays(30), 100), dup("002", emissao.addDays(60), 100),
          dup("003", emissao.addDays(90), 100.5)},
         3,
         33,
         {QStringLiteral("4567-001"), QStringLiteral("4567-002"), QStringLiteral("4567-003")},
         {100, 100, 100.5}},
        {"4.00 sem pagamento (90)", QString(), QStringLiteral("90"), {}, 1, 1, {}, {}},
        {"à vista sem cobrança",
         QStringLiteral("0"),
         QString(),
         {},
         2,
         7,
         {QStringLiteral("4567-01")},
         {300.5}},
        {"à vista com duas duplicatas vira a prazo",
         QStringLiteral("0"),
         QString(),
         {dup("1", emissao, 150), dup("2", emissao.addDays(30), 150.5)},
         3,
         22,
         {QStringLiteral("4567-1"), QStringLiteral("4567-2")},
         {150, 150.5}},
        {"4.00 boleto sem plano de quatro parcelas",
         QString(),
         QStringLiteral("15"),
         {dup("001", emissao, 1), dup("002", emissao, 1), dup("003", emissao, 1), dup("004", emissao, 1)},
         3,
         std::nullopt,
         {QStringLiteral("4567-001"), QStringLiteral("4567-002"), QStringLiteral("4567-003"),
          QStringLiteral("4567-004")},
         {1, 1, 1, 1}},
        {"duplicata sem valor e lista cortada na primeira sem número",
         QStringLiteral("1"),
         QString(),
         {dup("001", emissao, 0), dup("002", emissao, 50), dup("", emissao, 70), dup("004", emissao, 80)},
         3,
         22,
         {QStringLiteral("4567-002")},
         {50}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TEntradaFaturamentoXml e;
        e.indPag = c.indPag;
        e.tpagPrimeiro = c.tpag;
        e.cobrancas = c.cobrancas;
        // Each pair is a plan's id and its number of instalments, so three charges give 33 and
        // four find nothing.
        e.planos = {{11, 1}, {22, 2}, {33, 3}};
        // Kept as the plan only in the case paid at sight without charges. The case without
        // payment expects plan 1 instead, though that id is not in the list.
        e.idParcelaAtual = 7;
        e.numero = QStringLiteral("4567");
        e.emissao = emissao;
        e.idFornecedor = 9;
        // Becomes the value of the single payable 4567-01 when a sale at sight brings no charges.
        // Where there are charges, their own values are used.
        e.total = Currency::fromDouble(300.5);
        const TFaturamentoXml f = FaturamentoXMLCompra(e);
        EXPECT_EQ(f.ID_FMAPGTO, c.forma);
        EXPECT_EQ(f.ID_PARCELA, c.plano);
        QStringList documentos;
        std::vector<double> valores;
        for (const TContaPagarXml &p : f.contas) {
            documentos << p.DOCUMENTO;
            valores.push_back(p.VLR_CTAPAG.toDouble());
            // These values do not depend on the case: each payable gets them whether it came from
            // a charge or from the document's total.
            EXPECT_EQ(p.ID_PORTADOR, 1);
            EXPECT_EQ(p.ID_CTAPAG, 0);
            EXPECT_EQ(p.TIP_CTAPAG, QStringLiteral("N"));
            EXPECT_EQ(p.ID_FORNEC, 9);
            EXPECT_EQ(p.DT_EMISSAO, emissao);
        }
        EXPECT_EQ(documentos, c.documentos);
        EXPECT_EQ(valores, c.valores);
    }
}

TEST(FaturamentoXmlCompra, DocumentoComOsUltimos25DoNumeroEVencimentoDaDuplicata)
{
    TEntradaFaturamentoXml e;
    e.indPag = QStringLiteral("0");
    // The number has 29 digits and the last 25 are kept, so the leading 1234 is dropped before -01
    // is added.
    e.numero = QStringLiteral("12345678901234567890123456789");
    e.emissao = QDate(2026, 12, 1);
    e.total = Currency::fromDouble(10);
    const TFaturamentoXml f = FaturamentoXMLCompra(e);
    // Fatal, because the checks below index the first payable.
    ASSERT_EQ(f.contas.size(), 1u);
    EXPECT_EQ(f.contas[0].DOCUMENTO, QStringLiteral("5678901234567890123456789-01"));
    // There is no charge to take a due date from, so the payable falls due on the day of issue.
    EXPECT_EQ(f.contas[0].DT_VENCTO, QDate(2026, 12, 1));
}

TEST(CFOPItemCompra, ConversaoDepoisPrimeiroDigitoDaCompraDepoisACompra)
{
    // Filled by hand, so the rule is tested without the database. 1405 is left out of the entry
    // CFOPs on purpose.
    TTabelasItemXml t;
    t.conversoesCFOP.insert(QStringLiteral("5910"), QStringLiteral("1910"));
    t.cfopsEntrada = {QStringLiteral("1102"), QStringLiteral("2405"), QStringLiteral("1910"),
                      QStringLiteral("2102")};
    struct Caso
    {
        const char *xml, *compra, *esperado;
        bool converteu;
    };
    // 5910 has a conversion and gives 1910 even though the purchase starts with 2. Otherwise the
    // purchase's first digit replaces the document's: 5405 with 2102 gives 2405. If the result is
    // not registered, the purchase's own CFOP stands.
    for (const Caso &c : std::vector<Caso>{{"6102", "1102", "1102", false},
                                           {"5405", "2102", "2405", false},
                                           {"5405", "1102", "1102", false}, // 1405 is not registered
                                           {"5910", "2102", "1910", true},
                                           {"5102", "2102", "2102", false}}) {
        SCOPED_TRACE(std::string(c.xml) + " " + c.compra);
        // Starts as the opposite of the expected value, so a call that never writes the flag fails
        // the check.
        bool converteu = !c.converteu;
        EXPECT_EQ(CFOPItemCompra(QString::fromLatin1(c.xml), QString::fromLatin1(c.compra), t, &converteu),
                  QString::fromLatin1(c.esperado));
        EXPECT_EQ(converteu, c.converteu);
    }
}

// The events the replicator would see, counted by name.
class Replicador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Listens for the two events of the pause and for a third that the test posts itself to
        // mark the end of a round.
        ouvinte = std::make_unique<platform::db::EventListener>(
            test::TestDatabase::instance().params(),
            QStringList{QStringLiteral("PAUSE_REPLICADOR"), QStringLiteral("START_REPLICADOR"),
                        QStringLiteral("EV_FIM_TESTE_REPLICADOR")},
            [this](const QString &nome, int n) {
                // The counts are shared between the listener's callback and the test, so both
                // sides touch them only under the mutex.
                std::lock_guard lock(mutex);
                // Adds the reported count instead of one, since a single delivery can stand for
                // several posts of the same event.
                contagem[nome] += n;
                chegou.notify_all();
            });
    }
    // Waits for `nome` to have been seen (a generous bound for a delivery that never comes).
    int espera(const char *nome)
    {
        std::unique_lock lock(mutex);
        // The predicate is tested before waiting, so an event that has already arrived is not
        // missed. On a timeout the count is still 0, and the caller's check fails instead of
        // hanging.
        chegou.wait_for(lock, std::chrono::seconds(60),
                        [&] { return contagem[QString::fromLatin1(nome)] > 0; });
        return contagem[QString::fromLatin1(nome)];
    }
    // Reads the count as it stands, without waiting, for events that should not have come or
    // should not have come again.
    int visto(const char *nome)
    {
        std::lock_guard lock(mutex);
        return contagem[QString::fromLatin1(nome)];
    }
    std::mutex mutex;
    std::condition_variable chegou;
    std::map<QString, int> contagem;
    // Declared last so that it is destroyed first, while the mutex, the condition and the map used
    // by its callback still exist.
    std::unique_ptr<platform::db::EventListener> ouvinte;
};

TEST_F(Replicador, PausaEDepoisRetomaUmaVezMesmoComErro)
{
    for (const bool erro : {false, true}) {
        SCOPED_TRACE(erro ? "erro" : "fim normal");
        {
            // Each round counts from zero. The round before has already waited for its end marker.
            std::lock_guard lock(mutex);
            contagem.clear();
        }
        try {
            // The pause is posted on construction and the restart on destruction, so the object's
            // scope is the time the replicator stands still. The second round leaves that scope by
            // an exception, and the restart must come just the same.
            TPausaReplicador pausa(test::TestDatabase::instance().connection());
            EXPECT_EQ(espera("PAUSE_REPLICADOR"), 1);
            // No restart may have been seen while the object is still alive.
            EXPECT_EQ(visto("START_REPLICADOR"), 0);
            if (erro)
                throw std::runtime_error("falha na cópia");
        } catch (const std::runtime_error &) {
        }
        EXPECT_EQ(espera("START_REPLICADOR"), 1);
        // Posted after the pause and the restart. Once this marker has been seen, a repeated event
        // from the same round has had its chance to arrive, which gives the exact counts below
        // their meaning.
        shared::DisparaEventoBanco(QStringLiteral("EV_FIM_TESTE_REPLICADOR"),
                                   &test::TestDatabase::instance().connection());
        espera("EV_FIM_TESTE_REPLICADOR");
        EXPECT_EQ(visto("PAUSE_REPLICADOR"), 1);
        EXPECT_EQ(visto("START_REPLICADOR"), 1);
    }
}

} // namespace
