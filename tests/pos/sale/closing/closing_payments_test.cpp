/*
 * Checks how payments are added to and removed from a closing, how the list of forms follows the
 * rows already used, and where forms and shortcut keys come from in the database. Most tests build
 * a Fechamento, drive it through paga or RemovePagamento, and then compare the result, the rows in
 * the recording, the remainder and the recorded messages. The message hook has to be installed
 * before the action whose messages are counted. The last tests leave the closing aside: they run
 * the script's key list against the test database and call the row insertion on a plain vector.
 */
#include "closing_fixture.h"

#include <QFile>
#include <QKeySequence>

#include "pos/sale/closing/payment_shortcuts.h"

using namespace fechamento_teste;

namespace {

const QString kMsgTroco = QStringLiteral(
    "A diferença do pagamento deve ser menor que o valor informado em dinheiro para poder gerar troco.");

// One step of a payment table: the entry and amount typed, whether a row is added, the message shown (empty:
// none) and the remainder and change afterwards.
struct Passo
{
    const char *entrada;
    // Becomes the remainder before the entry is added, so it may be larger than what is still
    // owed.
    double valor;
    bool adiciona;
    QString mensagem;
    double restante;
};

// The steps run in order on one closing, so a later step starts from the rows and the remainder
// left by the earlier ones.
struct CasoPagamento
{
    const char *nome;
    double total;
    std::vector<Passo> passos;
    double troco; // TotalPagamentos − TOTAL at the end
};

class TabelaPagamentos : public ::testing::TestWithParam<CasoPagamento>
{
};

TEST_P(TabelaPagamentos, Entrada)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    const CasoPagamento &caso = GetParam();
    Fechamento f(C(caso.total));
    for (const Passo &p : caso.passos) {
        SCOPED_TRACE(p.entrada);
        // Rows and messages are counted before the step, so the checks below see what this step
        // did and not what earlier ones left.
        const int antes = f.linhas();
        const qsizetype mensagens = hook->texts().size();
        const TResultadoPagamento r = f.paga(QString::fromUtf8(p.entrada), p.valor);
        EXPECT_EQ(r.alterou, p.adiciona);
        EXPECT_EQ(f.linhas(), antes + (p.adiciona ? 1 : 0));
        if (p.mensagem.isEmpty()) {
            EXPECT_EQ(hook->texts().size(), mensagens);
        } else {
            // Fatal on purpose: last() must not be called on an empty list, and without a new
            // message it would return that of an earlier step.
            ASSERT_GT(hook->texts().size(), mensagens);
            EXPECT_EQ(hook->texts().last(), p.mensagem);
        }
        // Typing has overwritten the remainder, so for a refused step this proves that the unpaid
        // amount is put back. With 50 in cash paid of 100 and 160 typed on a card, it must read 50
        // again, not 160.
        EXPECT_EQ(f.pagamentos->Restante(), C(p.restante));
    }
    // Negative while the sale is not covered: a single row of 50 on a total of 100 gives −50.
    EXPECT_EQ(f.pagamentos->TotalPagamentos() - f.pagamentos->Total(), C(caso.troco));
}

// The excess over the total must stay below the cash paid. Cash 50 and card 60 make 110: the
// excess of 10 is below 50 and becomes change. Card 100 makes 150: the excess of 50 equals the
// cash and is refused, so the comparison is strict. Cash 200 alone leaves 100, below 200. The
// wallet accepts exactly 1,00 and refuses 0,99. A covered sale takes no further row and shows no
// message, and two rows of the same PIX form are allowed.
INSTANTIATE_TEST_SUITE_P(
    Regras, TabelaPagamentos,
    ::testing::Values(
        CasoPagamento{"DinheiroEntaoCartaoComTroco", 100, {{"Dinheiro", 50, true, {}, 50}, {"Cartão", 60, true, {}, 0}}, 10},
        CasoPagamento{"CartaoAlemDoDinheiroRecusado",
                      100,
                      {{"Dinheiro", 50, true, {}, 50}, {"Cartão", 160, false, kMsgTroco, 50}},
                      -50},
        CasoPagamento{"ExcessoIgualAoDinheiroRecusado",
                      100,
                      {{"Dinheiro", 50, true, {}, 50}, {"Cartão", 100, false, kMsgTroco, 50}},
                      -50},
        CasoPagamento{"DinheiroSozinhoAlemDoTotal", 100, {{"Dinheiro", 200, true, {}, 0}}, 100},
        CasoPagamento{"CarteiraAbaixoDeUmReal",
                      0.99,
                      {{"ShiPay",
                        0.99,
                        false,
                        QStringLiteral("O valor para pagamento com carteira digital não pode ser menor que R$ 1,00."),
                        0.99}},
                      -0.99},
        CasoPagamento{"CarteiraDeUmReal", 1, {{"ShiPay", 1, true, {}, 0}}, 0},
        CasoPagamento{"TotalJaCobertoNadaAcrescenta", 10, {{"Dinheiro", 10, true, {}, 0}, {"Cheque", 0, false, {}, 0}}, 0},
        CasoPagamento{"DoisPixDaMesmaForma",
                      100,
                      {{"Pagamento Instantâneo (PIX)", 30, true, {}, 70}, {"Pagamento Instantâneo (PIX)", 70, true, {}, 0}},
                      0}),
    [](const ::testing::TestParamInfo<CasoPagamento> &i) { return std::string(i.param.nome); });

// Ten cards of 10 on a total of 110 leave 10 to pay, so the eleventh would fit exactly and nothing
// but the limit on the number of cards can refuse it.
TEST(PagamentosFechamento, TheEleventhCardIsRefused)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Fechamento f(C(110));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(f.paga(QStringLiteral("Cartão"), 10).alterou);
    const TResultadoPagamento r = f.paga(QStringLiteral("Cartão"), 10);
    EXPECT_FALSE(r.alterou);
    EXPECT_EQ(r.foco, TFoco::Lista);
    EXPECT_EQ(f.linhas(), 10);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Já existem 10 cartões (limite) lançados para este pagamento. "
                                                   "Selecione outra forma de pagamento para o valor restante."));
    // Another form still pays the rest.
    EXPECT_TRUE(f.paga(QStringLiteral("Dinheiro"), 10).alterou);
    const std::vector<tavil::pos::TPagamentoAberto> &p = f.gravacao->Aberta.pagamentos;
    // A card row starts with form 0, the generic text and no payment code, because the entry
    // "Cartão" stands for both credit and debit and does not tell which one it is.
    EXPECT_EQ(p.front().idForma, 0);
    EXPECT_EQ(p.front().descricao, QStringLiteral("Cartão"));
    EXPECT_TRUE(p.front().meio.isEmpty());
    // The refused card used up no number: the cash row is the eleventh, with control 11 and
    // sequence 10, the sequence counting from 0.
    EXPECT_EQ(p.back().idControle, 11);
    EXPECT_EQ(p.back().sequencia, C(10));
    EXPECT_EQ(p.back().meio, QStringLiteral("01"));
}

TEST(PagamentosFechamento, TermIsRefusedToARiskProfileCustomer)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    // Both sales have the same total and the same entry; the customer's profile, "S" here and "N"
    // below, decides the outcome.
    Fechamento risco(C(50), 7, QStringLiteral("S"));
    const TResultadoPagamento r = risco.paga(QStringLiteral("Prazo"), 50);
    EXPECT_FALSE(r.alterou);
    EXPECT_EQ(r.foco, TFoco::Grade);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Forma de Pagamento Prazo não permitida para esse Cliente."));
    Fechamento comum(C(50), 8, QStringLiteral("N"));
    EXPECT_TRUE(comum.paga(QStringLiteral("Prazo"), 50).alterou);
}

TEST(PagamentosFechamento, AUsedFormLeavesTheListAndComesBackPixStays)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Fechamento f(C(100));
    TListaFormas l = f.pagamentos->CarregaFormasPagamento();
    // Seven forms give six entries, since credit and debit are merged into one "Cartão" at the
    // place of the first of them.
    const QStringList todas = {QStringLiteral("Dinheiro"),   QStringLiteral("Cheque"),
                               QStringLiteral("Cartão"),     QStringLiteral("Prazo"),
                               QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("ShiPay")};
    EXPECT_EQ(l.formas, todas);
    // Every line has its shortcut line, empty where the form has none.
    EXPECT_EQ(l.comandos, (QStringList{QStringLiteral("F5"), {}, {}, {}, QStringLiteral("Shift+F12"), {}}));
    EXPECT_TRUE(l.mostraAtalhos);
    // Three payments of 20 leave 40 of the 100. Cheque may be used once and drops out of the list,
    // while PIX and card can be repeated and stay.
    f.paga(QStringLiteral("Cheque"), 20);
    f.paga(QStringLiteral("Pagamento Instantâneo (PIX)"), 20);
    f.paga(QStringLiteral("Cartão"), 20);
    l = f.pagamentos->CarregaFormasPagamento();
    EXPECT_FALSE(l.formas.contains(QStringLiteral("Cheque")));
    EXPECT_TRUE(l.formas.contains(QStringLiteral("Pagamento Instantâneo (PIX)")));
    EXPECT_TRUE(l.formas.contains(QStringLiteral("Cartão")));
    const std::vector<tavil::pos::TPagamentoAberto> &p = f.gravacao->Aberta.pagamentos;
    // The row is looked up by its text because DefineAtual takes a position among the rows, not a
    // form id.
    const auto cheque = std::find_if(p.begin(), p.end(), [](const tavil::pos::TPagamentoAberto &l) {
        return l.descricao == QStringLiteral("Cheque");
    });
    ASSERT_NE(cheque, p.end());
    f.pagamentos->DefineAtual(int(cheque - p.begin()));
    EXPECT_TRUE(f.pagamentos->RemovePagamento().alterou);
    l = f.pagamentos->CarregaFormasPagamento();
    EXPECT_EQ(l.formas, todas);
    // 40 was left, and the removed cheque gives its 20 back. The list is whole again, with Cheque
    // at its old place and not at the end.
    EXPECT_EQ(f.pagamentos->Restante(), C(60));
    // Deleting the last rows puts the remainder back to the total and the focus on the list.
    ASSERT_TRUE(f.pagamentos->RemovePagamento().alterou);
    // No DefineAtual is called before these two removals: after a deletion the current row must
    // still point at a row that exists, or the second and third calls would remove nothing.
    const TResultadoPagamento r = f.pagamentos->RemovePagamento();
    EXPECT_EQ(r.foco, TFoco::Lista);
    EXPECT_EQ(f.pagamentos->Restante(), C(100));
    EXPECT_TRUE(hook->texts().isEmpty());
}

// The key texts are cleared and the commands left in place, so the column depends on the text to
// be shown and not on whether a command exists. The card-only flag then cuts the list down to the
// single merged card entry.
TEST(PagamentosFechamento, WithoutShortcutsTheColumnIsHidden)
{
    Fechamento f(C(10));
    for (TFormaPagamento &forma : f.pagamentos->qryPag)
        forma.tecla.clear();
    EXPECT_FALSE(f.pagamentos->CarregaFormasPagamento().mostraAtalhos);
    f.pagamentos->bSomenteCartao = true;
    const TListaFormas l = f.pagamentos->CarregaFormasPagamento();
    EXPECT_EQ(l.formas, QStringList{QStringLiteral("Cartão")});
    EXPECT_TRUE(l.somenteCartao);
}

// Removal refusals and questions: the row stays unless the answer lets it go.
struct CasoRemocao
{
    const char *nome;
    int forma;
    const char *tipoTransacao;
    bool consignado;
    // Answer given to a question, if one is asked. The refusals are run with Yes, to show that no
    // answer gets past them.
    int resposta;
    bool remove;
    QString mensagem;
};

class TabelaRemocao : public ::testing::TestWithParam<CasoRemocao>
{
};

TEST_P(TabelaRemocao, Remove)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    // Set before RemovePagamento runs, since the question is answered while that call is in
    // progress.
    hook->defaultAnswer = GetParam().resposta;
    const CasoRemocao &caso = GetParam();
    Fechamento f(C(50));
    f.paga(QStringLiteral("Dinheiro"), 50);
    // The row is added as cash and then given the form of the case. This yields a row with a card
    // form directly, without the entry "Cartão", which would leave the form at 0.
    f.gravacao->Aberta.pagamentos.at(0).idForma = caso.forma;
    f.pagamentos->sTipoTransacaoCartao = QString::fromLatin1(caso.tipoTransacao);
    f.pagamentos->bConsignado = caso.consignado;
    const TResultadoPagamento r = f.pagamentos->RemovePagamento();
    EXPECT_EQ(r.alterou, caso.remove);
    EXPECT_EQ(f.linhas(), caso.remove ? 0 : 1);
    if (caso.mensagem.isEmpty())
        EXPECT_TRUE(hook->texts().isEmpty());
    else
        EXPECT_EQ(hook->texts().value(0), caso.mensagem);
}

const QString kMsgStone = QStringLiteral(
    "Essa transação já foi efetuada e\r\ndeve ser cancelada manualmente no POS.\r\n\r\nDeseja realmente excluir "
    "esse pagamento?");

// A card row under "TEF" and any row of a consigned sale stay although the answer is Yes. The two
// cases sharing kMsgStone differ in the answer alone: No keeps the row, Yes removes it. A card
// form without a transaction type goes at once, with no question.
INSTANTIATE_TEST_SUITE_P(
    Regras, TabelaRemocao,
    ::testing::Values(
        CasoRemocao{"CartaoTEF", 3, "TEF", false, tavil::platform::AnswerYes, false,
                    QStringLiteral("Não é possível remover este pagamento pois a transação TEF já foi efetuada. Para "
                                   "cancelar os pagamentos cancele o fechamento desta venda e finalize a venda "
                                   "novamente, cancelando assim todas as transações TEF.")},
        CasoRemocao{"Consignado", 1, "", true, tavil::platform::AnswerYes, false,
                    QStringLiteral("Venda consignada. Ajuste o parcelamento no módulo de consignado.")},
        CasoRemocao{"StoneNao", 4, "STONE", false, tavil::platform::AnswerNo, false, kMsgStone},
        CasoRemocao{"StoneSim", 4, "STONE", false, tavil::platform::AnswerYes, true, kMsgStone},
        CasoRemocao{"CartaoSemTEF", 3, "", false, tavil::platform::AnswerYes, true, {}}),
    [](const ::testing::TestParamInfo<CasoRemocao> &i) { return std::string(i.param.nome); });

TEST(PagamentosFechamento, BlockedImportRefusesAddingAndRemoving)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Fechamento f(C(50));
    f.paga(QStringLiteral("Dinheiro"), 20);
    // The flags are raised after the cash payment, because with them set no row could be added and
    // there would be nothing to try to remove.
    f.pagamentos->bBloqueiaImportacao = true;
    f.pagamentos->bCarregou_Forma_Pagto_Importacao = true;
    EXPECT_FALSE(f.paga(QStringLiteral("Cheque"), 30).alterou);
    EXPECT_FALSE(f.pagamentos->RemovePagamento().alterou);
    // The whole list is compared: one message for the refused cheque and one for the refused
    // removal, with nothing else in between.
    EXPECT_EQ(hook->texts(),
              QStringList(2, QStringLiteral("Não é permitido alterar forma de pagamento em importação de doc.")));
    EXPECT_EQ(f.linhas(), 1);
}

TEST(PagamentosFechamento, PaymentFormsFromTheDatabase)
{
    // The table is emptied first, so the sizes expected below depend on these five rows alone. One
    // of them has status 'I' and must not be read.
    rotinas_teste::executa(QStringLiteral("delete from TB_FORMA_PAGTO_NFCE"));
    const char *formas[] = {
        "(1, '01', 'Dinheiro', 'A', 2, null)",          "(3, '03', 'Cartão de Crédito', 'A', 1, null)",
        "(15, '05', 'Crédito Loja', 'A', 3, null)",     "(21, '99', 'Condicional', 'A', 4, null)",
        "(10, '10', 'Vale Alimentação', 'I', 5, null)",
    };
    for (const char *v : formas)
        executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, STATUS, SEQUENCIA, "
                               "ID_COMANDOS) values ") +
                QString::fromUtf8(v));
    rotinas_teste::teclaDaForma(3, QStringLiteral("Shift F12"));
    Fechamento f(C(10));
    // Replaces the seven forms of the fixture. With the flag off and a zero amount two of the four
    // active forms are left, the card with SEQUENCIA 1 ahead of cash with 2.
    f.pagamentos->AbrePagamentos(conexao(), false, Currency());
    QStringList lidas;
    for (const TFormaPagamento &forma : f.pagamentos->qryPag)
        lidas << forma.descricao;
    ASSERT_EQ(lidas, (QStringList{QStringLiteral("Cartão de Crédito"), QStringLiteral("Dinheiro")}));
    EXPECT_EQ(f.pagamentos->qryPag[0].descricao, QStringLiteral("Cartão de Crédito"));
    // The key text keeps the spelling stored for it, with a space, and the command belonging to
    // that key comes along.
    EXPECT_EQ(f.pagamentos->qryPag[0].comando, QStringLiteral("16, 123"));
    EXPECT_EQ(f.pagamentos->qryPag[0].tecla, QStringLiteral("Shift F12"));
    f.pagamentos->AbrePagamentos(conexao(), false, C(5));
    // An amount above zero lets one more form in, and so does the flag set to true with a zero
    // amount. The size is 3 and not 5, so a new call replaces the list and does not append to it.
    EXPECT_EQ(f.pagamentos->qryPag.size(), 3u);
    f.pagamentos->AbrePagamentos(conexao(), true, Currency());
    EXPECT_EQ(f.pagamentos->qryPag.size(), 3u);
}

} // namespace

namespace {

// Every key the set-up lists is one the closing can be pressed with: its command reads as a key, and that
// key pressed with its modifier gives the same command back.
TEST(PagamentosFechamento, EveryKeyOfTheSetUpIsOneTheClosingReads)
{
    tavil::platform::db::Query q(conexao(),
                                 QStringLiteral("select TECLA, COMANDO from TB_COMANDOS order by ID"));
    // Counted so that an empty table cannot pass the test by never entering the loop.
    int lidas = 0;
    for (q.open(); !q.eof(); q.next(), ++lidas) {
        const QString tecla = q.field(0).asString().trimmed();
        const QString comando = q.field(1).asString().trimmed();
        tavil::pos::fechamento::TAtalho a;
        // Fatal because the checks after it use what was read into a, which means nothing if the
        // command was not understood.
        ASSERT_TRUE(tavil::pos::fechamento::LeComandoAtalho(comando, &a)) << tecla.toStdString();
        // Shift is looked at before Alt, and one modifier at most is passed on.
        const int modificador = a.shift ? int(Qt::ShiftModifier) : a.alt ? int(Qt::AltModifier) : 0;
        EXPECT_EQ(tavil::pos::fechamento::ComandoDaTecla(a.tecla, modificador), comando)
            << tecla.toStdString();
        // Qt joins the parts with a plus sign and the table with a space: F12 with Shift gives
        // "Shift+F12", compared as "Shift F12".
        EXPECT_EQ(QKeySequence(a.tecla | modificador).toString().replace(QLatin1Char('+'), QLatin1Char(' ')),
                  tecla);
    }
    EXPECT_GT(lidas, 0);
}

} // namespace

namespace {

// The schema's statement that lists the keys, as db/script.sql holds it.
QString listaDeTeclasDoScript()
{
    QFile arquivo(QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql"));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(arquivo.readAll());
    // The leading line break ties the search to a heading at the start of a line. The two searches
    // after it start where the previous one ended, so the block taken is the first one below that
    // heading.
    const qsizetype secao = script.indexOf(QStringLiteral("\n[2024.004.20]"));
    const qsizetype inicio = script.indexOf(QStringLiteral("EXECUTE BLOCK AS"), secao);
    const qsizetype fim = script.indexOf(QStringLiteral("\nEND;;"), inicio);
    EXPECT_TRUE(secao > 0 && inicio > secao && fim > inicio);
    // The 4 covers the line break and "END", so the statement ends there and the script's own ";;"
    // terminator is not sent to the database.
    return script.mid(inicio, fim + 4 - inicio);
}

// First column of the first row, trimmed. A query without rows gives an empty text, which fails a
// comparison with an expected value and needs no check of its own.
QString coluna(const QString &sql)
{
    tavil::platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// A database of an earlier installation keeps the keys it lists (its own spelling and ids); the update adds
// the others after its last id, and adds nothing when run again.
TEST(PagamentosFechamento, AnEarlierInstallationsKeysAreKeptAndTheOthersFollowThem)
{
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_COMANDOS")});
    executa(
        QStringLiteral("insert into TB_COMANDOS (ID, TECLA, COMANDO) values (5, 'Shift+F12', '16, 123')"));
    executa(QStringLiteral("insert into TB_COMANDOS (ID, TECLA, COMANDO) values (9, 'F5', '116')"));
    const QString lista = listaDeTeclasDoScript();
    // The second round must find exactly the figures of the first, which is how a repeated update
    // is shown to add nothing.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        conexao().executeImmediate(lista);
        // The 2 rows kept and 28 added make 30. The new ids follow the highest existing one, 9, so
        // they run from 10, given to F1, to 9 + 28 = 37. The gap between 5 and 9 is not filled.
        EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_COMANDOS")), QStringLiteral("30"));
        EXPECT_EQ(
            coluna(QStringLiteral("select ID || ' ' || TECLA from TB_COMANDOS where COMANDO = '16, 123'")),
            QStringLiteral("5 Shift+F12"));
        EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_COMANDOS where COMANDO = '116'")),
                  QStringLiteral("1"));
        EXPECT_EQ(coluna(QStringLiteral("select ID from TB_COMANDOS where TECLA = 'F1'")),
                  QStringLiteral("10"));
        EXPECT_EQ(coluna(QStringLiteral("select max(ID) from TB_COMANDOS")), QStringLiteral("37"));
    }
}

} // namespace

namespace {

// The payment rows stay in the order of their sequence: an acquirer's split rows (s + 0,1 ...) right after
// theirs and before the next whole one, a row of an equal sequence after the rows already there; the first
// row of a form is found by its form.
TEST(PagamentosFechamento, RowsKeepTheirSequenceOrder)
{
    std::vector<tavil::pos::TPagamentoAberto> linhas;
    // Hands back the position at which the row was put, which is what the checks below compare.
    const auto insere = [&linhas](double sequencia, int forma) {
        tavil::pos::TPagamentoAberto p;
        p.sequencia = C(sequencia);
        p.idForma = forma;
        return tavil::pos::InserePagamento(linhas, p);
    };
    EXPECT_EQ(insere(0, 1), 0);
    EXPECT_EQ(insere(1, 0), 1);
    EXPECT_EQ(insere(2, 5), 2);
    // The row 1.1 goes in front of the 2 already at position 2 and pushes it to 3; the 1.2 then
    // takes position 3. The second row of sequence 2 lands at 5, behind its equal, and the second
    // of sequence 0 at 1.
    EXPECT_EQ(insere(1.1, 0), 2);
    EXPECT_EQ(insere(1.2, 3), 3);
    EXPECT_EQ(insere(2, 4), 5);
    EXPECT_EQ(insere(0, 17), 1);
    QStringList ordem;
    for (const tavil::pos::TPagamentoAberto &p : linhas)
        ordem << QStringLiteral("%1:%2").arg(p.sequencia.toDouble()).arg(p.idForma);
    EXPECT_EQ(ordem, (QStringList{"0:1", "0:17", "1:0", "1.1:0", "1.2:3", "2:5", "2:4"}));
    // Form 0 is at positions 2 and 3, and the first one counts. A form without a row gives −1.
    EXPECT_EQ(tavil::pos::PagamentoDaForma(linhas, 0), 2);
    EXPECT_EQ(tavil::pos::PagamentoDaForma(linhas, 4), 6);
    EXPECT_EQ(tavil::pos::PagamentoDaForma(linhas, 14), -1);
}

} // namespace
