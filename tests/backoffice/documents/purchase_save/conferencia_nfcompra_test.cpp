/*
 * Runs the check that precedes the saving of a purchase invoice and compares its verdict with the
 * expected one. A test prepares the database, builds a valid two-item purchase in memory, changes
 * something in the datasets, the context or the tables, queues the answers to coming questions and
 * calls ConfereNFCompra. The result carries a flag, a message and the name of a screen control,
 * while the recording hook keeps what the user was shown. The case table holds stops and plain
 * passes; the two single tests at the end cover behaviour that a stored parameter switches.
 */
#include "nfcompra_save_fixture.h"

#include <functional>

namespace {

using namespace tavil::test::compra_save;
using tavil::backoffice::purchase_save::ConfereNFCompra;
using tavil::backoffice::purchase_save::FinalizaNFCompra;
using tavil::test::RecordingMessageHook;

// The check receives this day as its today, so the limits on the entry date do not depend on the
// clock: 366 days back is 2025-12-29 and the day after is 2026-12-31.
const QDate kHoje(2026, 12, 30);

// Changes one header field between its own edit and post, so the header is back in a posted state
// after each call and several calls can follow one another, as in the case that changes both model
// and key.
void cabecalho(TDadosNFCompra &d, const char *campo, const QVariant &valor)
{
    auto &c = d.CDSNFCOMPRA();
    c.edit();
    c.fieldByName(QString::fromLatin1(campo)).setValue(valor);
    c.post();
}

// The purchase turned into a return (CFOP 1202) of a sale's items, each naming its returned line.
void Devolucao(TDadosNFCompra &d)
{
    // The operation code needs its row in the table, marked as a return in DEV_RET. Update or
    // insert lets the helper run again on a database that already has the row.
    Executa(QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1202', 'S', 'S')"));
    d.estado.EditCFOP = QStringLiteral("1202");
    auto &i = d.cdsNFC_Item;
    for (i.first(); !i.eof(); i.next()) {
        i.edit();
        // "V" marks a sale invoice as the origin. This is what satisfies the check for an origin
        // document, so SemOrigem has to run after this helper; in the opposite order the loop
        // would write the mark back.
        i.fieldByName(QStringLiteral("DEV_TIPO_DOCTO")).setAsString(QStringLiteral("V"));
        i.post();
    }
}

// The return's items naming no returned line.
void SemOrigem(TDadosNFCompra &d)
{
    auto &i = d.cdsNFC_Item;
    for (i.first(); !i.eof(); i.next()) {
        i.edit();
        i.fieldByName(QStringLiteral("DEV_TIPO_DOCTO")).setAsString(QString());
        i.post();
    }
}

// The PARAFUSO's lots are asked for on sale (and so on return).
void LoteNaVenda()
{
    // Changes the product in the database and not in the purchase's datasets, so it must run
    // before the check. Without it, a return with unequal lots is not certain to reach the
    // comparison of lot quantities.
    Executa(QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOTE_VENDA = 'S' where ID_IDENTIFICADOR = 2001"));
}

// One row of the table: a change to a valid purchase and the verdict it must bring. An empty
// message means a pass only when respostas is empty too; with answers queued, it means a stop that
// gives no message because the user's own answer caused it.
struct CasoConferencia
{
    const char *nome;
    // Receives the purchase and the context by reference, because some faults lie in the datasets
    // and others in the context, such as an empty instalment text or the supplier's state
    // registration.
    std::function<void(TDadosNFCompra &, TContextoGravacaoNFCompra &)> altera;
    const char *mensagem; // empty: passes
    const char *controle;
    // Answers in the order in which the questions come up. Leave it empty for a case in which no
    // question is expected.
    std::vector<int> respostas;
};

class ConferenciaNFCompra : public ::testing::TestWithParam<CasoConferencia>
{
protected:
    void SetUp() override
    {
        Prepara();
        // The hook is in place before the check runs, since questions take their answers from it
        // and no user is there to reply.
        hook = RecordingMessageHook::install();
    }
    std::shared_ptr<RecordingMessageHook> hook;
};

// The flow is the same for each row: valid purchase, change, answers, check, comparison. The
// change comes after CompraDoisItens, which would otherwise fill in the data it is meant to spoil.
TEST_P(ConferenciaNFCompra, ParaNaPrimeiraFalhaSemGravarNada)
{
    const auto &caso = GetParam();
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    auto ctx = Contexto();
    caso.altera(d, ctx);
    for (int r : caso.respostas)
        hook->answers.push_back(r);
    const auto r = ConfereNFCompra(d, Conexao(), ctx, kHoje);
    // A pass requires both an empty message and no answers. The case modelo2Pergunta has an empty
    // message and the answer No, so it goes to the other branch and must fail with an empty
    // message and no control. A question that is answered and then lets the save go on therefore
    // cannot be written as a row here; ConferenciaCstIcms covers that kind.
    if (QString::fromUtf8(caso.mensagem).isEmpty() && caso.respostas.empty()) {
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    } else {
        EXPECT_FALSE(r.ok);
        // The text is compared whole, line breaks included, so a change of wording in the check
        // needs the same change in the table.
        EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(r.controle, QString::fromLatin1(caso.controle));
    }
    // The check writes neither the invoice nor its payables, whether it passes or stops. The two
    // counts hold for passing rows too, because saving is a separate step.
    EXPECT_EQ(Conta(QStringLiteral("TB_NFCOMPRA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("TB_CONTA_PAGAR")), 0);
}

using D = TDadosNFCompra;
using C = TContextoGravacaoNFCompra;

// The check stops at its first failure, so a row must leave earlier conditions satisfied to reach
// its own. Limits are tested from both sides: a discount of 310 equals the products' total and
// passes while 310,01 stops; 2500 characters of complementary information pass and 2501 stop. The
// last argument makes the test name from nome, which must therefore be unique and hold only ASCII
// letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConferenciaNFCompra,
    ::testing::Values(
        CasoConferencia{"tudoCerto", [](D &, C &) {}, "", "", {}},
        CasoConferencia{"jaGravada", [](D &d, C &) { d.estado.Tag = 2; },
                        "Não é possível gravar. \rNota fiscal já gravada anteriormente.", "", {}},
        CasoConferencia{"semNumero", [](D &d, C &) { cabecalho(d, "NF_NUMERO", 0); },
                        "Campo número da nota fiscal deve ser preenchido.", "KvDBEditNF_NUMERO", {}},
        CasoConferencia{"modelo2Pergunta",
                        [](D &d, C &) { cabecalho(d, "NF_MODELO", QStringLiteral("2")); }, "", "",
                        {tavil::platform::AnswerNo}},
        CasoConferencia{"modelo1BPassa",
                        [](D &d, C &) {
                            cabecalho(d, "NF_MODELO", QStringLiteral("1B"));
                            // The purchase's key carries model 55, so leaving it in place would
                            // bring the mismatch between key and model. With model 1B an empty key
                            // passes without a question, unlike model 55.
                            cabecalho(d, "NFE_ORIGEM", QString());
                        },
                        "", "", {}},
        CasoConferencia{"semFornecedor", [](D &d, C &) { cabecalho(d, "ID_FORNEC", 0); },
                        "Campo fornecedor deve ser selecionado.", "EditFornecedor", {}},
        CasoConferencia{"descontoIgualPassa",
                        [](D &d, C &) { cabecalho(d, "VLR_DESC", QVariant::fromValue(R("310"))); }, "", "", {}},
        CasoConferencia{"descontoUmCentavoAMais",
                        [](D &d, C &) { cabecalho(d, "VLR_DESC", QVariant::fromValue(R("310,01"))); },
                        "Desconto maior que o total dos produtos.", "KvDBEditTotalProd", {}},
        CasoConferencia{"emissaoDepoisDaEntrada",
                        [](D &d, C &) { cabecalho(d, "DT_EMISSAO", QDateTime(QDate(2026, 12, 22), QTime())); },
                        "A data de emissão não pode ser maior que a data de saída.", "KvDBEditDtEmissao", {}},
        CasoConferencia{"semParcelamento", [](D &, C &c) { c.textoParcelamento.clear(); },
                        "Campo parcelamento deve ser preenchido.", "dblParcelamento", {}},
        CasoConferencia{"parcelaAntesDaEmissao",
                        [](D &d, C &) {
                            auto &p = d.CDSCONTA_PAGAR();
                            p.first();
                            p.edit();
                            // A valid date with an empty QTime becomes midnight in QDateTime, so
                            // the comparison is between whole days. One instalment before the
                            // issue date is enough to stop the save.
                            p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(QDate(2026, 12, 19), QTime()));
                            p.post();
                        },
                        "Data de parcela menor que a data de emissão da nota.", "DBGridFatura", {}},
        CasoConferencia{"parcelasDiferentesNao", [](D &d, C &) { cabecalho(d, "VLR_TOTAL", QVariant::fromValue(R("300,01"))); },
                        "", "KvDBEditTotalProd", {tavil::platform::AnswerNo}},
        CasoConferencia{"entrada366DiasAtras",
                        [](D &d, C &) {
                            // The issue date goes back further than the entry date, to 2025-11-25
                            // against 2025-12-29. Otherwise the rule that the issue may not come
                            // after the entry would stop the check with another message.
                            cabecalho(d, "DT_EMISSAO", QDateTime(kHoje.addDays(-400), QTime()));
                            cabecalho(d, "DT_ENTRADA", QDateTime(kHoje.addDays(-366), QTime()));
                            auto &p = d.CDSCONTA_PAGAR();
                            // Takes the first record again on each pass until none is left, so the
                            // loop does not depend on where a deletion leaves the cursor. The
                            // expected message shows that a purchase without instalments still
                            // gets as far as the date limit.
                            while (!p.isEmpty()) {
                                p.first();
                                p.deleteRecord();
                            }
                        },
                        "Data menor que a permitida (365 dia(s))", "KvDBEditDtEntrada", {}},
        CasoConferencia{"entradaAmanha",
                        [](D &d, C &) { cabecalho(d, "DT_ENTRADA", QDateTime(kHoje.addDays(1), QTime())); },
                        "Data maior que a permitida", "KvDBEditDtEntrada", {}},
        CasoConferencia{"modeloProdutor1Digito",
                        [](D &d, C &) { cabecalho(d, "PR_NF_MODELO", QStringLiteral("4")); },
                        "Modelo do Produtor Rural deve ter 2 dígitos numéricos.", "dbedtPR_NF_MODELO", {}},
        CasoConferencia{"produtorSemIEDeProdutor", [](D &, C &c) { c.ieFornecedor = QStringLiteral("9012345678"); },
                        "Inscrição estadual não é de produtor rural (PR).\rNão é possível gravar os dados de produtor "
                        "rural.",
                        "", {}},
        CasoConferencia{"serialNaoSelecionado",
                        [](D &d, C &) {
                            auto &s = d.CDSNFC_SERIAL;
                            // With the serials gone, the item that needs one has nothing selected.
                            // The message names FURADEIRA, the last item of the purchase.
                            while (!s.isEmpty()) {
                                s.first();
                                s.deleteRecord();
                            }
                        },
                        "Serial não selecionado para o item: FURADEIRA.", "", {}},
        CasoConferencia{"itemComLocaisSemQuantidades",
                        [](D &d, C &) {
                            auto &i = d.cdsNFC_Item;
                            i.first();
                            i.edit();
                            // Turns on control by location for the first item without giving any
                            // quantities by location, which is the combination the check refuses.
                            i.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).setAsString(QStringLiteral("S"));
                            i.post();
                        },
                        "Alguns produtos informados possuem controle de Locais, porém não estão com essa informação "
                        "definida. Verifique!",
                        "", {}},
        CasoConferencia{"devolucaoComLotesDiferentes",
                        [](D &d, C &) {
                            Devolucao(d);
                            LoteNaVenda();
                            auto &l = d.CDSLOTE;
                            l.last();
                            l.edit();
                            // Changes one lot so that the lots no longer add up to the item's
                            // quantity. The next case makes the same return without this step and
                            // passes, so the difference in quantity alone is the cause.
                            l.fieldByName(QStringLiteral("QTD_ENTRADA")).setAsCurrency(R("13"));
                            l.post();
                        },
                        "A quantidade do item deve ser igual a quantidade de lotes. Abra os itens e ajuste as "
                        "quantidades de lote a serem devolvidas.",
                        "", {}},
        CasoConferencia{"devolucaoComLotesIguaisPassa",
                        [](D &d, C &) {
                            Devolucao(d);
                            LoteNaVenda();
                        },
                        "", "", {}},
        CasoConferencia{"devolucaoSemOrigem",
                        [](D &d, C &) {
                            Devolucao(d);
                            // Clears what Devolucao has just written, leaving a return operation
                            // whose items name no origin.
                            SemOrigem(d);
                        },
                        "Para uma natureza da operação de devolução, informe o documento fiscal de origem.",
                        "btnDevolucao", {}},
        CasoConferencia{"devolucaoComReferenciaManualPassa",
                        [](D &d, C &c) {
                            Devolucao(d);
                            SemOrigem(d);
                            // The items still name no origin, but a key linked by hand in the
                            // context is accepted in their place. The case before this one has the
                            // same items without the link and stops.
                            c.vinculosManuais.push_back({0, QStringLiteral("41261145997418000153550010000009871123456780")});
                        },
                        "", "", {}},
        CasoConferencia{"numeroDaProximaVendaSemCliente",
                        [](D &, C &) {
                            // Makes 1234 the next sale number of series 1, model 55, which are the
                            // number, series and model of the purchase itself. The question this
                            // raises is answered Yes, and the check then stops because no customer
                            // is found for the sale.
                            Executa(QStringLiteral("update or insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, "
                                                   "NF_PROXIMA) values ('1', '55', 'A', 1234)"));
                        },
                        "Cliente não encontrado para emissão da nota fiscal de venda, na sequência.", "",
                        {tavil::platform::AnswerYes}},
        CasoConferencia{"semChavePerguntaESim", [](D &d, C &) { cabecalho(d, "NFE_ORIGEM", QString()); }, "",
                        "KvDBEditNFEChave", {tavil::platform::AnswerYes}},
        // An NF-e is not kept without its key, whatever the answer.
        CasoConferencia{"semChavePerguntaENao", [](D &d, C &) { cabecalho(d, "NFE_ORIGEM", QString()); },
                        "A chave de acesso deve ser preenchida para o modelo 55 (NFe).", "KvDBEditNFEChave",
                        {tavil::platform::AnswerNo}},
        CasoConferencia{"chaveDeOutraSerie",
                        [](D &d, C &) {
                            // Counting from zero, an access key has the model at positions 20 and
                            // 21, the series at 22 to 24 and the number at 25 to 33. Three
                            // characters are overwritten and the rest stays as built. The
                            // untouched purchase passes with series 1 against three digits in the
                            // key, so leading zeros do not count as a difference.
                            cabecalho(d, "NFE_ORIGEM", ChaveDeAcesso(1234).replace(22, 3, QStringLiteral("002")));
                        },
                        "O número da série informado não confere com o da chave de acesso.\r\rSérie informada na "
                        "nota: 1\rSérie informada na chave: 002",
                        "KvDBEditNF_SERIE", {}},
        CasoConferencia{"chaveDeOutroModelo",
                        [](D &d, C &) {
                            // Overwrites only the two model digits; series and number still agree
                            // with the invoice, so the stop must come from the model.
                            cabecalho(d, "NFE_ORIGEM", ChaveDeAcesso(1234).replace(20, 2, QStringLiteral("65")));
                        },
                        "O modelo da NF informado, não confere com o da chave de acesso.\r\rModelo informado na "
                        "nota: 55\rModelo informado na chave de acesso: 65",
                        "KvDBEditNF_MODELO", {}},
        CasoConferencia{"chaveDeOutroNumero", [](D &d, C &) { cabecalho(d, "NFE_ORIGEM", ChaveDeAcesso(1233)); },
                        "O número da NF informado não confere com o da chave de acesso.\r\rNúmero informado na "
                        "nota: 1234\rNúmero informado na chave de acesso: 000001233",
                        "KvDBEditNF_NUMERO", {}},
        CasoConferencia{"informacoesComplementaresLongas",
                        [](D &d, C &) { cabecalho(d, "INF_COMP_EDIT", QString(2501, QLatin1Char('x'))); },
                        "Informações complementares com tamanho total maior que o tamanho permitido: 2500 caracteres.",
                        "", {}},
        CasoConferencia{"informacoesComplementaresNoLimitePassam",
                        [](D &d, C &) { cabecalho(d, "INF_COMP_FIXA", QString(2500, QLatin1Char('x'))); }, "", "", {}},
        CasoConferencia{"planoDeContasSoEmUmItem",
                        [](D &d, C &) {
                            auto &i = d.cdsNFC_Item;
                            i.first();
                            i.edit();
                            // Gives an account to the first item and none to the other. The
                            // untouched purchase passes with its items as built, so it is the
                            // mixture that stops the save.
                            i.fieldByName(QStringLiteral("ID_CTAPLA")).setAsInteger(60);
                            i.post();
                        },
                        "Alguns itens possuem plano de contas e outro(s) não.\r\nPara fazer o rateio corretamente, "
                        "todos os itens devem possuir plano de contas, verifique.",
                        "", {}},
        CasoConferencia{"quantidadeZero",
                        [](D &d, C &) {
                            auto &i = d.cdsNFC_Item;
                            i.last();
                            i.edit();
                            // Zero goes to the last item, which is why the message names FURADEIRA
                            // and the control is the items grid.
                            i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(R("0"));
                            i.post();
                        },
                        "Quantidade ou conversor igual a zero no item: FURADEIRA.", "DBGridItens", {}}),
    [](const auto &info) { return std::string(info.param.nome); });

// CST IPI "50" on an entry becomes "49" silently and the save goes on; with SOLICITAR_ATUALIZACAO_CST_49
// the user is asked and, after the change, the save stops with the notice.
TEST(ConferenciaCstIpi, CstAcimaDe49ViraOutrasEntradas)
{
    Prepara();
    auto hook = RecordingMessageHook::install();
    for (const bool solicita : {false, true}) {
        // The parameter lives in the database and is read during the check, so it has to be stored
        // before the call. The silent setting runs first, then the asking one.
        tavil::shared::GravaParametro(Conexao(), QStringLiteral("SOLICITAR_ATUALIZACAO_CST_49"),
                                      solicita ? QStringLiteral("S") : QStringLiteral("N"), QString());
        // A new purchase on each pass is needed because the check rewrites CST_IPI in the datasets
        // it receives; the first one would no longer hold "50".
        TDadosNFCompra d(Conexao());
        CompraDoisItens(d);
        for (auto &i = d.cdsNFC_Item; !i.eof(); i.next()) {
            i.edit();
            i.fieldByName(QStringLiteral("CST_IPI")).setAsString(QStringLiteral("50"));
            i.post();
        }
        // Drops whatever was recorded up to here, so the count below belongs to this pass's check
        // alone.
        hook->clear();
        const auto r = ConfereNFCompra(d, Conexao(), Contexto(), kHoje);
        // The flag is the opposite of the parameter: with "S" the save stops although the codes
        // have been corrected.
        EXPECT_EQ(r.ok, !solicita) << r.mensagem.toStdString();
        EXPECT_EQ(hook->entries().size(), solicita ? 1u : 0u);
        for (auto &i = d.cdsNFC_Item; !i.eof(); i.next())
            EXPECT_EQ(i.fieldByName(QStringLiteral("CST_IPI")).asString(), QStringLiteral("49"));
    }
}

// An item without its ICMS CST: with CONFERIR_ITENS_SEM_CST_ICMS "S" the user is asked; Yes stops on the
// items grid, No goes on; with "N" nothing is asked.
TEST(ConferenciaCstIcms, ItemSemCstPerguntaAntesDeFinalizar)
{
    Prepara();
    auto hook = RecordingMessageHook::install();
    // Keeps the stored value so that the last line can put it back. The loop uses EXPECT and not
    // ASSERT, so a failed comparison does not skip that restoring write.
    const QString antes =
        tavil::shared::LeParametro(Conexao(), QStringLiteral("CONFERIR_ITENS_SEM_CST_ICMS"));
    const struct
    {
        const char *parametro;
        // Zero doubles as the mark for no question in the tests below, which works as long as the
        // answer constants are not zero.
        int resposta; // 0: nothing asked
        bool ok;
    } casos[] = {
        {"S", tavil::platform::AnswerYes, false}, {"S", tavil::platform::AnswerNo, true}, {"N", 0, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.parametro) + std::to_string(c.resposta));
        tavil::shared::GravaParametro(Conexao(), QStringLiteral("CONFERIR_ITENS_SEM_CST_ICMS"),
                                      QString::fromLatin1(c.parametro), QString());
        TDadosNFCompra d(Conexao());
        CompraDoisItens(d);
        auto &i = d.cdsNFC_Item;
        i.last();
        i.edit();
        // Empties the code of the last item only; one such item is enough to raise the question.
        i.fieldByName(QStringLiteral("CST")).setAsString(QString());
        i.post();
        hook->clear();
        if (c.resposta)
            hook->answers.push_back(c.resposta);
        const auto r = ConfereNFCompra(d, Conexao(), Contexto(), kHoje);
        EXPECT_EQ(r.ok, c.ok) << r.mensagem.toStdString();
        // Compares the whole list of texts, so a second question or an unexpected notice fails the
        // test as well.
        EXPECT_EQ(hook->texts(),
                  c.resposta
                      ? QStringList{QStringLiteral(
                            "Há iten(s) sem CST ICMS preenchido(s), deseja ajustar antes de finalizar a NF?")}
                      : QStringList());
        // The control matters only for a stop, where it sends the user to the grid to fill in the
        // missing code.
        if (!c.ok)
            EXPECT_EQ(r.controle, QStringLiteral("DBGridItens"));
    }
    tavil::shared::GravaParametro(Conexao(), QStringLiteral("CONFERIR_ITENS_SEM_CST_ICMS"), antes, QString());
}

} // namespace
