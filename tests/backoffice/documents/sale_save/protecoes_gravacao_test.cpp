// What the save of a sale invoice protects: the billed amount of a plan with interest, a recorded invoice
// that may no longer change, the receipts the cashier took, and the other stations while the series row
// is held.
#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/alteracao_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "nfvenda_fixture.h"
#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/gerador_parcelas.h"
#include "shared/routines/finance/receivables.h"
#include "support/other_station_lock.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_save;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

using nfvenda_teste::executa;
using nfvenda_teste::R;

using nfvenda_teste::valor;

// Stops at one step of the writer and runs something there (a second station, a look at the database).
class Observador : public IObservadorGravacaoNFVenda
{
public:
    std::function<void(TEtapaGravacaoNFVenda)> aoPassar;
    void Etapa(TEtapaGravacaoNFVenda etapa, int, int, const QString &) override
    {
        if (aoPassar)
            aoPassar(etapa);
    }
};

class ProtecoesGravacaoNFVenda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        nfvenda_teste::EsvaziaGravacao(tdb);
        nfvenda_teste::GravaCadastros(tdb.connection());
        // Product 11, taxed by IPI as the invoice's lines are (the tax computation takes its IPI tax
        // situation from the product: without one the NF-e could not declare the lines' IPI).
        nfvenda_teste::SerieDeFormularioComEstoque(tdb.connection(), 0);
        nfvenda_teste::executa(tdb.connection(),
                               QStringLiteral("update TB_EST_PRODUTO set CST_IPI = '50', IPI = 5 where "
                                              "ID_IDENTIFICADOR = 11"));
        hoje = QDate::fromString(valor(QStringLiteral("select current_date from RDB$DATABASE")), Qt::ISODate);
        if (!hoje.isValid())
            hoje = QDate::currentDate();
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        hook = tavil::test::RecordingMessageHook::install();
    }

    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }

    // The grid as the billing section generates it for the plan's interest (2 %, three instalments).
    Currency GradeDoGerador(double juros)
    {
        tavil::backoffice::sale::CalculaImpostos(d, conexao());
        const Currency total = d.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency();
        const auto valores = tavil::shared::ValoresParcelas(total, 3, juros, false);
        auto &cr = d.CDSCONTA_RECEBER;
        for (int i = 0; i < 3; ++i) {
            cr.setRecNo(i + 1);
            cr.edit();
            cr.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(valores[std::size_t(i)]);
            cr.post();
        }
        ctx.percentJurosPlano = Currency::fromDouble(juros);
        return total;
    }

    // The invoice recorded, then opened again for change.
    void GravaEReabre()
    {
        ASSERT_TRUE(FinalizaNFVenda(d, conexao(), ctx).ok) << qPrintable(hook->texts().join(u'|'));
        d.estado.Tag = 1;
        ctx.financeiroAlterado = false;
        hook->clear();
    }

    int idNota() { return d.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger(); }

    // The client earns cash-back, whose posting (the last step but few of the save) the database refuses
    // until AceitaOCashback.
    void RecusaOCashback()
    {
        executa(conexao(),
                QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                               "DIAS_VENC, PERC_CASHBACK) values (1, 'Programa', 'A', 0, 1, 30, 10)"));
        executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 1 where ID_CLIENTE = 1"));
        executa(conexao(),
                QStringLiteral("create or alter exception EX_TESTE_CASHBACK 'cashback recusado no teste'"));
        executa(conexao(),
                QStringLiteral("create or alter trigger TESTE_CASHBACK for TB_CASHBACK_CLI active before "
                               "insert position 0 as begin exception EX_TESTE_CASHBACK; end"));
    }
    void AceitaOCashback()
    {
        executa(conexao(), QStringLiteral("drop trigger TESTE_CASHBACK"));
        executa(conexao(), QStringLiteral("drop exception EX_TESTE_CASHBACK"));
    }

    QDate hoje;
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

// The instalments a 2 % plan generates carry the interest: the checks bill the total with it, the header
// takes it into the other expenses once, and the receivables add up to the new total.
TEST_F(ProtecoesGravacaoNFVenda, PlanoComJurosGravaComAGradeDoGerador)
{
    const Currency total = GradeDoGerador(2);
    const Currency juros = tavil::shared::JurosParcelamento(total, 2);
    ASSERT_GT(juros, Currency());
    // A failure after the checks: the interest is already in the expenses; the next press bills it once.
    Observador obs;
    obs.aoPassar = [](TEtapaGravacaoNFVenda e) {
        if (e == TEtapaGravacaoNFVenda::Documento)
            throw std::runtime_error("falha simulada");
    };
    EXPECT_FALSE(FinalizaNFVenda(d, conexao(), ctx, &obs).ok);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
    hook->clear();
    const TResultadoConferencia r = FinalizaNFVenda(d, conexao(), ctx);
    ASSERT_TRUE(r.ok) << qPrintable(hook->texts().join(u'|'));
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.startsWith(QStringLiteral("O valor total da nota é diferente"))) << qPrintable(t);
    const QString centavos = QString::number((total + juros).toDouble(), 'f', 2);
    EXPECT_EQ(valor(QStringLiteral("select cast(VLR_TOTAL as numeric(18,2)) || '/' || "
                                   "cast(VLR_JUROS_PARCELAMENTO as numeric(18,2)) from TB_NFVENDA")),
              centavos + u'/' + QString::number(juros.toDouble(), 'f', 2));
    EXPECT_EQ(
        valor(QStringLiteral("select cast(sum(VLR_CTAREC) as numeric(18,2)) || '' from TB_CONTA_RECEBER")),
        centavos);
}

// The billed amount against the grid: a grid from the generator passes, one or two cents off by its
// rounding too; three cents off, or a grid without the plan's interest, is refused and the window is
// told to generate the instalments again.
TEST_F(ProtecoesGravacaoNFVenda, GradeDoPlanoComJurosConferida)
{
    struct Caso
    {
        const char *nome;
        double grade;      // the interest the grid was generated with
        const char *plano; // the plan's interest
        const char *acima; // added to the last instalment (nullptr: as generated)
        bool passa;
    };
    const Caso casos[] = {
        {"como gerada", 2, "2", nullptr, true},
        {"0,02 acima com juros", 2, "2", "0.02", true},
        {"0,03 acima com juros", 2, "2", "0.03", false},
        {"grade sem os juros do plano", 0, "2", nullptr, false},
        {"0,02 acima sem juros", 0, "0", "0.02", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        GradeDoGerador(caso.grade);
        ctx.percentJurosPlano = R(caso.plano);
        if (caso.acima) {
            auto &cr = d.CDSCONTA_RECEBER;
            cr.last();
            cr.edit();
            cr.fieldByName(QStringLiteral("VLR_CTAREC"))
                .setAsCurrency(cr.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency() + R(caso.acima));
            cr.post();
        }
        const TResultadoConferencia r = ConfereNFVenda(d, conexao(), ctx, hoje);
        EXPECT_EQ(r.ok, caso.passa) << qPrintable(r.mensagem);
        if (!caso.passa) {
            EXPECT_EQ(r.mensagem,
                      QStringLiteral("O valor total da nota é diferente do total das parcelas. "));
            EXPECT_EQ(r.controle, QStringLiteral("dblParcelamento"));
            EXPECT_TRUE(r.refazParcelas);
        }
    }
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
}

// A recorded invoice that another station cancelled, printed, voided or sent to the authority in the
// meantime is not written again: the save reads it under the row lock and refuses with the reason.
TEST_F(ProtecoesGravacaoNFVenda, NotaQueNaoPodeMaisMudarNaoEGravadaDeNovo)
{
    GravaEReabre();
    const int id = idNota();
    struct Caso
    {
        const char *nome;
        const char *sql;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"cancelada", "update TB_NFVENDA set STATUS = 'C'", "Esta nota fiscal já foi cancelada."},
        {"impressa", "update TB_NFVENDA set STATUS = 'I'", "Esta nota fiscal já foi impressa."},
        {"inutilizada", "update TB_NFVENDA set STATUS = 'X'",
         "Esta nota fiscal foi inutilizada e não pode ser alterada."},
        {"autorizada", "update TB_NFE set STATUS = '100'",
         "Não é possível alterar nota fiscal eletrônica.\rStatus da nota: 100"},
    };
    const QString linhas = valor(QStringLiteral("select count(*) from TB_NFV_ITEM"));
    const QString contas = valor(QStringLiteral("select list(ID_CTAREC) from TB_CONTA_RECEBER"));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        executa(conexao(), QStringLiteral("update TB_NFVENDA set STATUS = 'E'"));
        executa(conexao(), QStringLiteral("update TB_NFE set STATUS = null"));
        executa(conexao(), QString::fromLatin1(caso.sql));
        const QString status = valor(QStringLiteral("select STATUS from TB_NFVENDA"));
        hook->clear();
        d.estado.Tag = 1;
        ctx.financeiroAlterado = true;
        EXPECT_FALSE(TGravacaoNFVenda(d, conexao(), ctx).Grava());
        ASSERT_FALSE(hook->texts().isEmpty());
        EXPECT_EQ(hook->texts().first(), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA")), status);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM")), linhas);
        EXPECT_EQ(valor(QStringLiteral("select list(ID_CTAREC) from TB_CONTA_RECEBER")), contas);
        // The window's opening gives the same answer.
        const auto recusa = tavil::backoffice::sale::ConfereAlteracaoNFVenda(conexao(), id);
        EXPECT_TRUE(recusa.recusada);
        EXPECT_EQ(recusa.mensagem, QString::fromUtf8(caso.mensagem));
    }
    // Issued and not sent: saved again, keeping its status.
    executa(conexao(), QStringLiteral("update TB_NFVENDA set STATUS = 'E'"));
    executa(conexao(), QStringLiteral("update TB_NFE set STATUS = null"));
    d.estado.Tag = 1;
    EXPECT_TRUE(TGravacaoNFVenda(d, conexao(), ctx).Grava()) << qPrintable(hook->texts().join(u'|'));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA")), QStringLiteral("E"));
}

// The first instalment received by the cashier in the receivables after the invoice was recorded: a save
// that keeps the billing keeps the receipt; one that changes the billing is refused and undoes nothing.
TEST_F(ProtecoesGravacaoNFVenda, ReceberDoCaixaNaoEDesfeitoPorNovaGravacao)
{
    GravaEReabre();
    const int primeira = valor(QStringLiteral("select min(ID_CTAREC) from TB_CONTA_RECEBER")).toInt();
    {
        Transaction t(conexao());
        ASSERT_EQ(tavil::shared::LancaBaixaContaReceber(t, primeira, hoje, QStringLiteral("10:00:00"),
                                                        R("98.33"), Currency(), Currency(), Currency(), 5,
                                                        Currency(), QStringLiteral("T"), QString(), 0, 0),
                  tavil::shared::kBaixaTituloFeita);
        // the receipt's money into the cash, as the receiving window posts it with the settlement
        ASSERT_GT(tavil::shared::InsereMovimentoDiario(conexao(), 5, QStringLiteral("10:00"),
                                                       tavil::platform::TDateTime(),
                                                       QStringLiteral("Recebimento no caixa"),
                                                       QStringLiteral("D"), R("98.33"), -1, QString(), &t),
                  0);
        t.commit();
    }
    const QString baixa =
        valor(QStringLiteral("select list(ID_BAIXA || ':' || ID_CTAREC) from TB_CTAREC_BAIXA"));
    const QString movimentos = valor(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    // The lines change, the billing does not: the postings stay as they are.
    EXPECT_TRUE(FinalizaNFVenda(d, conexao(), ctx).ok) << qPrintable(hook->texts().join(u'|'));
    EXPECT_EQ(valor(QStringLiteral("select list(ID_BAIXA || ':' || ID_CTAREC) from TB_CTAREC_BAIXA")), baixa);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_MOVDIARIO")), movimentos);

    // The instalments changed: refused, with the receivable named.
    d.estado.Tag = 1;
    ctx.financeiroAlterado = true;
    hook->clear();
    EXPECT_FALSE(FinalizaNFVenda(d, conexao(), ctx).ok);
    ASSERT_FALSE(hook->texts().isEmpty());
    const QString documento =
        valor(QStringLiteral("select DOCUMENTO from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(primeira))
            .trimmed();
    EXPECT_EQ(
        hook->texts().first(),
        QStringLiteral("O faturamento da nota não pode ser alterado: a parcela %1 já foi recebida no "
                       "Contas a Receber.\rEstorne o recebimento no Contas a Receber antes de alterar a "
                       "forma de pagamento, o parcelamento ou as parcelas.")
            .arg(documento));
    EXPECT_EQ(valor(QStringLiteral("select list(ID_BAIXA || ':' || ID_CTAREC) from TB_CTAREC_BAIXA")), baixa);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_MOVDIARIO")), movimentos);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("3"));
}

// What the save received at once is its own: changing the billing of an invoice paid at sight undoes it
// and posts the new one.
TEST_F(ProtecoesGravacaoNFVenda, RecebimentoDaPropriaGravacaoEDesfeitoAoMudarOFaturamento)
{
    nfvenda_teste::PagaAVistaHoje(d, ctx, hoje);
    ctx.textoParcelamento = QStringLiteral("A Vista");
    GravaEReabre();
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '/' || min(ID_NFVENDA_ORIGEM) from TB_CTAREC_BAIXA")),
              QStringLiteral("1/%1").arg(idNota()));
    ctx.financeiroAlterado = true;
    EXPECT_TRUE(FinalizaNFVenda(d, conexao(), ctx).ok) << qPrintable(hook->texts().join(u'|'));
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '/' || min(ID_NFVENDA_ORIGEM) from TB_CTAREC_BAIXA")),
              QStringLiteral("1/%1").arg(idNota()));
}

// Another station holds the series row (it is saving on the series): the save waits a bounded time and
// ends with the message, nothing written and the number free.
TEST_F(ProtecoesGravacaoNFVenda, SerieTravadaPorOutraEstacaoEsperaEDesiste)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    tavil::test::TOutraEstacaoTravando trava(
        [&] { return tdb.connect(); },
        {QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = NF_PROXIMA")});
    ctx.esperaTravaSegundos = 1;
    EXPECT_FALSE(TGravacaoNFVenda(d, conexao(), ctx).Grava());
    trava.libera();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(
        hook->texts().first().startsWith(QStringLiteral("Série em uso por outra estação; tente novamente.")))
        << qPrintable(valor(QStringLiteral(
               "select first 1 DESCRICAO from TB_FUNC_AUDITORIA_SIS order by ID_AUDITORIA desc")));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("123"));
}

// A customer in a cash-back programme: the notices of what the invoice earned come after the commit; while
// the save holds the series row nothing is shown, and once it is shown another station may take the row.
TEST_F(ProtecoesGravacaoNFVenda, AvisoDoCashbackDepoisDaConfirmacao)
{
    executa(conexao(),
            QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                           "DIAS_VENC, PERC_CASHBACK) values (1, 'Programa', 'A', 0, 1, 30, 10)"));
    executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 1 where ID_CLIENTE = 1"));
    auto &tdb = tavil::test::TestDatabase::instance();
    auto outra = tdb.connect();
    // What another station can do to the series when a message is on the screen.
    QStringList serieLivre;
    struct Espiao : tavil::platform::MessageHook
    {
        std::function<void(const QString &)> aoMostrar;
        std::shared_ptr<tavil::test::RecordingMessageHook> gravador;
        void showMessage(const QString &text, tavil::platform::MessageKind kind,
                         const QString &caption) override
        {
            aoMostrar(text);
            gravador->showMessage(text, kind, caption);
        }
        int ask(const QString &text, const QString &caption, int flags) override
        {
            return gravador->ask(text, caption, flags);
        }
    };
    auto espiao = std::make_shared<Espiao>();
    espiao->gravador = hook;
    espiao->aoMostrar = [&](const QString &texto) {
        tavil::platform::db::TransactionOptions semEspera = tavil::platform::db::TransactionOptions::noWait();
        Transaction t(*outra, semEspera);
        bool livre = true;
        try {
            Query q(*outra, QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = NF_PROXIMA"), &t);
            q.execute();
        } catch (const tavil::platform::db::DbError &) {
            livre = false;
        }
        t.rollback();
        serieLivre << (livre ? QStringLiteral("livre: ") : QStringLiteral("travada: ")) + texto.left(30);
    };
    auto anterior = tavil::platform::installMessageHook(espiao);
    const bool ok = TGravacaoNFVenda(d, conexao(), ctx).Grava();
    tavil::platform::installMessageHook(anterior);
    ASSERT_TRUE(ok) << qPrintable(hook->texts().join(u'|'));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CASHBACK_CLI where VLR_CRED_CASH > 0")),
              QStringLiteral("1"));
    ASSERT_FALSE(serieLivre.isEmpty());
    for (const QString &s : serieLivre)
        EXPECT_TRUE(s.startsWith(QStringLiteral("livre: "))) << qPrintable(s);
    EXPECT_TRUE(hook->texts().join(u'|').contains(QStringLiteral("Cliente com Cashback Ativo.")))
        << qPrintable(hook->texts().join(u'|'));
}

// The cash-back an invoice earns is part of its save: when it cannot be posted the invoice is not recorded,
// and the failure is written to the audit once the work is rolled back.
TEST_F(ProtecoesGravacaoNFVenda, FalhaDoCashbackDesfazANota)
{
    RecusaOCashback();
    const bool ok = TGravacaoNFVenda(d, conexao(), ctx).Grava();
    AceitaOCashback();
    EXPECT_FALSE(ok);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("0"));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().first(), QStringLiteral("Não foi possível gerar o Cashback para essa venda."));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO containing "
                                   "'cashback recusado no teste'")),
              QStringLiteral("1"));
}

// The keys an undone save took (its lines', its instalments') stay taken: the save that follows writes its
// rows on keys after them, never on one the undone save used.
TEST_F(ProtecoesGravacaoNFVenda, ChavesDeUmaGravacaoDesfeitaFicamTomadas)
{
    const QStringList geradores{QStringLiteral("GEN_TB_NFV_ITEM_ID"), QStringLiteral("GEN_TB_CTAREC_ID")};
    const auto valores = [&] {
        QList<qint64> v;
        for (const QString &g : geradores)
            v << valor(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(g)).toLongLong();
        return v;
    };
    const QList<qint64> antes = valores();
    RecusaOCashback();
    const bool desfeita = TGravacaoNFVenda(d, conexao(), ctx).Grava();
    AceitaOCashback();
    ASSERT_FALSE(desfeita);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM")), QStringLiteral("0"));
    const QList<qint64> depois = valores();
    for (int i = 0; i < geradores.size(); ++i)
        EXPECT_GT(depois[i], antes[i]) << qPrintable(geradores[i]);

    hook->clear();
    ASSERT_TRUE(TGravacaoNFVenda(d, conexao(), ctx).Grava()) << qPrintable(hook->texts().join(u'|'));
    EXPECT_GT(valor(QStringLiteral("select min(ID_NFVITEM) from TB_NFV_ITEM")).toLongLong(), depois[0]);
    EXPECT_GT(valor(QStringLiteral("select min(ID_CTAREC) from TB_CONTA_RECEBER")).toLongLong(), depois[1]);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("3"));
}

// The refusals the checks name as information are shown so; the others as warnings.
TEST_F(ProtecoesGravacaoNFVenda, RecusasComOTipoDeCadaPasso)
{
    d.estado.Tag = 2;
    FinalizaNFVenda(d, conexao(), ctx);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries().front().text,
              QStringLiteral("Não é possível gravar. \rNota fiscal já gravada anteriormente."));
    EXPECT_EQ(hook->entries().front().kind, tavil::platform::MessageKind::Information);
    d.estado.Tag = 0;
    hook->clear();
    d.CDSNFVENDA.edit();
    d.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("-1"));
    d.CDSNFVENDA.post();
    FinalizaNFVenda(d, conexao(), ctx);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries().front().text, QStringLiteral("Desconto maior que o total dos produtos."));
    EXPECT_EQ(hook->entries().front().kind, tavil::platform::MessageKind::Warning);
}

} // namespace

// With the integrated card terminal, in person: transactions already recorded fix the payment form, plan,
// NSUs and amounts; a credit-card plan without instalments goes through the "Cartão" form; several forms
// whose card payment lost its kind (the presence changed after it was added) are refused. Nothing written.
TEST_F(ProtecoesGravacaoNFVenda, PagamentosDoTEFIntegradoConferidos)
{
    const QString travado =
        QStringLiteral("Já houve pagamento com TEF integrado.\r\nNão é permitido mudar Forma "
                       "de Pagamento, Parcelamento, Parcelas, Indicador de Presença ou "
                       "valores da NF.");
    const QString credito = QStringLiteral("O sistema está configurado para usar TEF integrado.\r\n\r\nO "
                                           "parcelamento selecionado não permite essa operação.\r\nUtilize a "
                                           "forma de pagamento \"Cartão\".");
    const QString semTipo = QStringLiteral(
        "O Indicador de Presença foi alterado após a inclusão da forma Cartão.\r\nNão foi informado se o "
        "Cartão é crédito ou débito.\r\nAbra a opção Múltiplas, exclua e insira novamente os pagamentos na "
        "forma Cartão.");
    struct Caso
    {
        const char *nome;
        bool presencial, travadas;
        const char *plano;  // the plan's description (at sight, no instalments)
        int formaCarregada; // the payment form as loaded
        const char *nsu;    // the NSU of the receivable (the transaction's is 515151)
        const char *acima;  // added to the receivable (nullptr: as billed)
        bool varias;        // several forms with a card payment of no kind
        QString mensagem;   // empty: passes
    };
    const Caso casos[] = {
        {"transação gravada, nada mudou", true, true, "À vista", 2, "515151", nullptr, false, {}},
        {"NSU mudou", true, true, "À vista", 2, "999999", nullptr, false, travado},
        {"forma de pagamento mudou", true, true, "À vista", 4, "515151", nullptr, false, travado},
        {"valor mudou", true, true, "À vista", 2, "515151", "1", false, travado},
        {"crédito sem parcelas", true, false, "Cartão Crédito", 2, "", nullptr, false, credito},
        {"crédito loja", true, false, "Crédito Loja", 2, "", nullptr, false, {}},
        {"crédito fora do TEF", false, false, "Cartão Crédito", 2, "", nullptr, false, {}},
        {"cartão sem tipo", false, false, "À vista", 2, "", nullptr, true, semTipo},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        nfvenda_teste::PagaAVistaHoje(d, ctx, hoje);
        auto &cr = d.CDSCONTA_RECEBER;
        cr.first();
        cr.edit();
        cr.fieldByName(QStringLiteral("NSU_CARTAO")).setAsString(QString::fromUtf8(caso.nsu));
        if (caso.acima)
            cr.fieldByName(QStringLiteral("VLR_CTAREC"))
                .setAsCurrency(cr.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency() + R(caso.acima));
        cr.post();
        auto &pg = d.cdsPagamentos;
        if (!pg.active())
            pg.open();
        while (!pg.isEmpty()) {
            pg.first();
            pg.deleteRecord();
        }
        if (caso.varias) {
            pg.append();
            pg.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(0);
            pg.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(5);
            pg.fieldByName(QStringLiteral("VLR_PAGTO")).setAsCurrency(R("295"));
            pg.post();
        }
        ctx.utilizacaoFormaPagamento = caso.varias ? QStringLiteral("M") : QStringLiteral("A");
        ctx.descricaoPlano = QString::fromUtf8(caso.plano);
        ctx.tefIntegrado = true;
        ctx.tefPresencial = caso.presencial;
        ctx.pagamentosTEFTravados = caso.travadas;
        ctx.numAutPrimeiroTEF = QStringLiteral("515151");
        ctx.idFormaPagamentoCarregada = caso.formaCarregada;
        const TResultadoConferencia r = ConfereNFVenda(d, conexao(), ctx, hoje);
        EXPECT_EQ(r.ok, caso.mensagem.isEmpty()) << qPrintable(r.mensagem);
        EXPECT_EQ(r.mensagem, caso.mensagem);
        EXPECT_FALSE(r.refazParcelas);
        if (!r.ok)
            EXPECT_EQ(r.tipo, tavil::platform::MessageKind::Information);
        if (caso.varias)
            EXPECT_EQ(r.controle, QStringLiteral("BitBtnFormasPagamento"));
    }
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
}

// Paid with the customer's store credit: a total (or, on a recorded invoice, the part of it the invoice did
// not take from the credit already) above the credit is refused, the credit written with a decimal comma.
TEST_F(ProtecoesGravacaoNFVenda, CreditoLojaInsuficienteDizOCreditoDoCliente)
{
    struct Caso
    {
        int tag;
        double credito;
        QString mensagem;
    };
    const Caso casos[] = {
        {0, 10,
         QStringLiteral("O valor do pagamento excede o valor do crédito do cliente.\rCrédito do "
                        "cliente R$: 10,00")},
        {1, 123.4,
         QStringLiteral("O valor total da nota foi alterado e o valor da diferença excede o "
                        "valor do crédito do cliente.\rCrédito do cliente R$: 123,40")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tag);
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        d.estado.Tag = caso.tag;
        ctx.textoFormaPagamento = ctx.descricaoFormaPagamento = QStringLiteral("Crédito Loja");
        ctx.valorCreditoCliente = Currency::fromDouble(caso.credito);
        const TResultadoConferencia r = ConfereNFVenda(d, conexao(), ctx, hoje);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, caso.mensagem);
        EXPECT_EQ(r.tipo, tavil::platform::MessageKind::Information);
    }
    d.estado.Tag = 0;
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
}

// A recorded invoice saved again whose old line rows cannot be deleted: the table's own message, shown as
// that table's failure is, then the rollback; the recorded rows stay as they were.
TEST_F(ProtecoesGravacaoNFVenda, FalhaAoApagarLinhasGravadasDizATabela)
{
    GravaEReabre();
    struct Caso
    {
        const char *tabela;
        const char *mensagem;
        tavil::platform::MessageKind tipo;
    };
    const Caso casos[] = {
        {"TB_NFV_ITEM_ICMS", "Erro na exclusão da tabela de Item - ICMS",
         tavil::platform::MessageKind::Warning},
        {"TB_NFV_ITEM_IPI", "Erro na exclusão da tabela de Item - IPI",
         tavil::platform::MessageKind::Information},
    };
    executa(conexao(), QStringLiteral("create or alter exception EX_TESTE_LINHAS 'linhas presas no teste'"));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tabela);
        const QString tabela = QString::fromLatin1(caso.tabela);
        const QString contagem = QStringLiteral("select count(*) from %1").arg(tabela);
        const QString antes = valor(contagem);
        ASSERT_NE(antes, QStringLiteral("0"));
        executa(conexao(), QStringLiteral("create or alter trigger TESTE_LINHAS for %1 active before delete "
                                          "position 0 as begin exception EX_TESTE_LINHAS; end")
                               .arg(tabela));
        hook->clear();
        const TResultadoConferencia r = FinalizaNFVenda(d, conexao(), ctx);
        executa(conexao(), QStringLiteral("drop trigger TESTE_LINHAS"));
        EXPECT_FALSE(r.ok);
        const auto entradas = hook->entries();
        ASSERT_GE(entradas.size(), 2u) << qPrintable(hook->texts().join(u'|'));
        EXPECT_EQ(entradas[entradas.size() - 2].text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(entradas[entradas.size() - 2].kind, caso.tipo);
        EXPECT_EQ(entradas.back().text,
                  QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado."));
        EXPECT_EQ(valor(contagem), antes);
        EXPECT_EQ(d.estado.Tag, 1);
    }
    executa(conexao(), QStringLiteral("drop exception EX_TESTE_LINHAS"));
}
