// "Clonar NFCe" and "Clonar todas as NFCes Pendentes": the copy of a pending sale with its own number.
#include <gtest/gtest.h>

#include <QAction>

#include "aplicacao.h"
#include "estoque_do_dia_apoio.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/db/connection.h"
#include "pos/documents/actions/clonagem.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/ui/wait_popup.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

// Records pending sales in a test database, clones them, and compares the copies, counters, stock
// and on-screen messages with what is expected. The first tests call the cloning functions
// directly with a row built by documento and a context from contexto; the last two go through the
// sales window and its menu actions. A message hook answers the questions and keeps the texts, so
// each scenario checks both the dialogue and the rows written. parametro stores a setting that a
// test depends on, and its assertion treats a true result from GravaParametro as failure.
void parametro(platform::db::Connection &c, const char *chave, const QString &valor)
{
    ASSERT_FALSE(shared::GravaParametro(c, QString::fromLatin1(chave), valor, {}, 0, true)) << chave;
}

class ClonagemTest : public EnvioNFCeTest
{
protected:
    pos::TContextoAcoes contexto()
    {
        pos::TContextoAcoes ctx(loja());
        ctx.idPdvTela = 1;
        return ctx;
    }
    // Builds the row from what the database holds at the time of the call, so a test that changes
    // the sale's number must do so before calling this. Tests that need another status overwrite
    // the field afterwards, which leaves the database untouched.
    pos::TDocumentoClonar documento(int id)
    {
        pos::TDocumentoClonar d;
        d.idNFVenda = id;
        d.modelo = QStringLiteral("65");
        d.status = status(id);
        d.numero = Valor(loja(), QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
        return d;
    }
    // QString::arg replaces each occurrence of %1, so a statement that names the sale twice still
    // needs a single id.
    QString campo(const QString &sql, int id) { return Valor(loja(), sql.arg(id)); }
};

} // namespace

TEST_F(ClonagemTest, ListaDeCamposVemDoCatalogoComoIdentificadores)
{
    // The table name is given in lower case and still matches. ID_NFVITEM is excluded and
    // therefore absent from the list; the remaining names come back quoted and separated by
    // commas, ready to go into a statement.
    EXPECT_EQ(pos::ListaCamposTabela(loja(), QStringLiteral("tb_nfv_lote"), {QStringLiteral("ID_NFVITEM")}),
              QStringLiteral("\"ID_LOTE\", \"DT_BAIXA\", \"QTIDADE\""));
    // A name that is not a table gives nothing; it never reaches the statement's text.
    EXPECT_EQ(pos::ListaCamposTabela(loja(), QStringLiteral("TB_NFV_LOTE' or 1=1 --"), {}), QString());
}

TEST_F(ClonagemTest, CopiaPendenteComNumeroDaSerieItensLotesSeriaisELocais)
{
    ambiente(QStringLiteral("1"));
    parametro(loja(), "NFCE_SERIE_PRODUCAO", QStringLiteral("1"));
    const int id = gravaVenda();
    const QString numeroOrigem = campo(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1"), id);
    // The lowest item id is taken here and again for the copy further down, so the lot, serial and
    // location checks rely on the copy keeping the items in their original order.
    const int item = campo(QStringLiteral("select min(ID_NFVITEM) from TB_NFV_ITEM where ID_NFVENDA = %1"), id).toInt();
    const QString produto =
        campo(QStringLiteral("select ID_IDENTIFICADOR from TB_NFV_ITEM where ID_NFVITEM = %1"), item);
    Executa(loja(), QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (%1, 7, 2)").arg(item));
    Executa(loja(), QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (31, %1)").arg(item));
    // Two locations with 10 units each are set up for the item's product. In the stock insert %1
    // appears twice, so the location number also serves as the row's key.
    for (const int local : {1, 2}) {
        Executa(loja(), QStringLiteral("update or insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values "
                                       "(%1, 'Local %1') matching (ID_LOCAL)")
                            .arg(local));
        Executa(loja(), QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, "
                                       "ID_LOCAL, QTD_LOCAL) values (%1, %2, %1, 10)")
                            .arg(QString::number(local), produto));
        // The chained calls fill %1, %2 and %3 in turn, which makes the quantity equal to the
        // location number: 1 unit from location 1 and 2 units from location 2. Different
        // quantities reveal a copy that mixes the locations up.
        Executa(loja(), QStringLiteral("insert into TB_NFV_ITEM_LOCAIS (ID_NFVITEM, ID_LOCAL, QUANTIDADE) values "
                                       "(%1, %2, %3)")
                            .arg(item)
                            .arg(local)
                            .arg(local));
    }
    // Another sale already holds the series' next number: the clone moves past it and consumes its own.
    const int proxima = Valor(loja(), QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' "
                                                     "and NF_MODELO = '65'"))
                            .toInt();
    // The source sale itself is moved onto the number the counter would give next. If the counter
    // says 5, the source now holds 5, the clone must skip to 6, and the counter must end at 7.
    Executa(loja(), QStringLiteral("update TB_NFVENDA set NF_NUMERO = %1 where ID_NFVENDA = %2").arg(proxima).arg(id));

    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    const int nova = pos::ClonaDocumento(documento(id), ctx);
    // A refused or failed clone returns 0, so comparing with the source id catches that as well as
    // a result that merely repeats the source. The texts captured by the hook explain a failure.
    ASSERT_GT(nova, id) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_NE(numeroOrigem, QString());
    EXPECT_EQ(campo(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1"), nova),
              QString::number(proxima + 1));
    EXPECT_EQ(Valor(loja(), QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and "
                                           "NF_MODELO = '65'")),
              QString::number(proxima + 2));
    EXPECT_EQ(campo(QStringLiteral("select trim(NF_SERIE) || '/' || NF_MODELO || '/' || STATUS from TB_NFVENDA "
                                   "where ID_NFVENDA = %1"),
                    nova),
              QStringLiteral("1/65/E"));
    // The comparison is made inside the database, so both dates are judged by the server's clock
    // and not by the test's.
    EXPECT_EQ(campo(QStringLiteral("select iif(DT_EMISSAO = current_date and DT_SAIDA = current_date, 'S', 'N') "
                                   "from TB_NFVENDA where ID_NFVENDA = %1"),
                    nova),
              QStringLiteral("S"));
    EXPECT_EQ(campo(QStringLiteral("select ID_CLIENTE from TB_NFVENDA where ID_NFVENDA = %1"), nova),
              campo(QStringLiteral("select ID_CLIENTE from TB_NFVENDA where ID_NFVENDA = %1"), id));
    // Never processed: no document row yet; the consumer, the items and the register link are there.
    EXPECT_EQ(campo(QStringLiteral("select count(*) from TB_NFE where ID_NFVENDA = %1"), nova), QStringLiteral("0"));
    EXPECT_EQ(campo(QStringLiteral("select count(*) from TB_NFVENDA_NOME where ID_NFVENDA = %1"), nova),
              campo(QStringLiteral("select count(*) from TB_NFVENDA_NOME where ID_NFVENDA = %1"), id));
    EXPECT_EQ(campo(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = %1"), nova), QStringLiteral("3"));
    // The link to the register may sit in either of two tables, so the counts are added and must
    // come to exactly one. RDB$DATABASE is Firebird's single-row system table, used here to select
    // a plain expression.
    EXPECT_EQ(campo(QStringLiteral("select (select count(*) from TB_PDV_VENDA where ID_NFVENDA = %1) + (select "
                                   "count(*) from TB_PDV_VENDA_DIRETA where ID_NFVENDA = %1) from RDB$DATABASE"),
                    nova),
              QStringLiteral("1"));
    const int novoItem =
        campo(QStringLiteral("select min(ID_NFVITEM) from TB_NFV_ITEM where ID_NFVENDA = %1"), nova).toInt();
    EXPECT_EQ(campo(QStringLiteral("select ID_LOTE || '/' || QTIDADE from TB_NFV_LOTE where ID_NFVITEM = %1"), novoItem),
              QStringLiteral("7/2.0000"));
    EXPECT_EQ(campo(QStringLiteral("select ID_SERIAL from TB_NFV_SERIAL where ID_NFVITEM = %1"), novoItem),
              QStringLiteral("31"));
    // The inner query sorts by location before list() joins the rows, which keeps the expected
    // text stable.
    EXPECT_EQ(campo(QStringLiteral("select list(ID_LOCAL || ':' || QUANTIDADE, ' ') from (select ID_LOCAL, QUANTIDADE "
                                   "from TB_NFV_ITEM_LOCAIS where ID_NFVITEM = %1 order by ID_LOCAL)"),
                    novoItem),
              QStringLiteral("1:1.0000 2:2.0000"));
    // Each location gives the moved quantity again.
    EXPECT_EQ(Valor(loja(), QStringLiteral("select list(QTD_LOCAL, ' ') from (select QTD_LOCAL from "
                                           "TB_EST_PRODUTO_LOCAIS where ID_IDENTIFICADOR = %1 order by ID_LOCAL)")
                                .arg(produto)),
              QStringLiteral("9.0000 8.0000"));
}

TEST_F(ClonagemTest, HomologacaoAvancaOContadorESerie99)
{
    const int id = gravaVenda();
    // In this case the next number is held in a parameter and not in TB_NFVENDA_GEN_ID: the clone
    // takes 5000 itself and leaves 5001 for the next document.
    parametro(loja(), "NFCE_PROXNF_HOMOLOGACAO", QStringLiteral("5000"));
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    const int nova = pos::ClonaDocumento(documento(id), ctx);
    ASSERT_GT(nova, 0) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(campo(QStringLiteral("select NF_NUMERO || '/' || trim(NF_SERIE) from TB_NFVENDA where ID_NFVENDA = %1"),
                    nova),
              QStringLiteral("5000/99"));
    EXPECT_EQ(Valor(loja(), QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                           "'NFCE_PROXNF_HOMOLOGACAO' and ID_FUNCIONARIO = 0")),
              QStringLiteral("5001"));
}

TEST_F(ClonagemTest, InutilizadaOuDenegadaNaoEClonada)
{
    const int id = gravaVenda();
    const int antes = Valor(loja(), QStringLiteral("select count(*) from TB_NFVENDA")).toInt();
    for (const char *st : {"102", "110", "302"}) {
        auto d = documento(id);
        // The status is changed in the row handed over, while the stored sale stays as it was, so
        // the refusal has to come from the row's own status.
        d.status = QString::fromLatin1(st);
        auto hook = test::RecordingMessageHook::install();
        auto ctx = contexto();
        EXPECT_EQ(pos::ClonaDocumento(d, ctx), 0);
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Opção não disponível para NFCe Inutilizada/Denegada.")});
    }
    // Counted once after the three refusals, so a sale left behind by any of them would show.
    EXPECT_EQ(Valor(loja(), QStringLiteral("select count(*) from TB_NFVENDA")).toInt(), antes);
}

TEST_F(ClonagemTest, TodasPendentesFalhaNaSegundaDesfazSoEla)
{
    std::vector<pos::TDocumentoClonar> linhas;
    for (int i = 0; i < 3; ++i)
        linhas.push_back(documento(gravaVenda()));
    // An authorised row of the list is not cloned.
    auto autorizada = linhas.front();
    autorizada.status = QStringLiteral("100");
    // With no valid sale id, this row could not be cloned if the status filter let it through. It
    // also has to stay out of the total, which is why the question below speaks of 3 although the
    // list has four rows.
    autorizada.idNFVenda = 0;
    linhas.push_back(autorizada);
    // The name goes onto the second source sale before the trigger exists, because the trigger
    // would reject this insert too. Later, copying that name row into the clone is what sets it
    // off.
    Executa(loja(), QStringLiteral("update or insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME) values (%1, 'FALHA "
                                   "CLONE') matching (ID_NFVENDA)")
                        .arg(linhas[1].idNFVenda));
    Executa(loja(), QStringLiteral("create exception E_TESTE_CLONE 'falha forcada'"));
    Executa(loja(), QStringLiteral("create trigger TR_TESTE_CLONE for TB_NFVENDA_NOME before insert as begin if "
                                   "(new.NOME = 'FALHA CLONE') then exception E_TESTE_CLONE; end"));
    const int vendas = Valor(loja(), QStringLiteral("select count(*) from TB_NFVENDA")).toInt();
    const int auditoria = Valor(loja(), QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")).toInt();
    auto hook = test::RecordingMessageHook::install();
    hook->answers = {platform::AnswerYes};
    auto ctx = contexto();
    // The result counts the copies made, not the rows tried: the first and third succeed, which
    // shows that the batch carries on after the failure in the middle.
    EXPECT_EQ(pos::ClonaTodosPendentes(QStringLiteral("65"), linhas, ctx), 2);
    // The trigger goes first because Firebird refuses to drop an exception that a trigger still
    // uses. Both are removed before the assertions, since a failing ASSERT leaves the test at once
    // and would skip the removal.
    Executa(loja(), QStringLiteral("drop trigger TR_TESTE_CLONE"));
    Executa(loja(), QStringLiteral("drop exception E_TESTE_CLONE"));
    const QStringList textos = hook->texts();
    ASSERT_EQ(textos.size(), 3) << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(textos[0], QStringLiteral("Deseja clonar todas as 3 NFCes Pendentes?"));
    EXPECT_EQ(textos[1], QStringLiteral("A NFCe ") + linhas[1].numero +
                             QStringLiteral(" não foi clonada.\r\nUm registro de auditoria foi gravado."));
    EXPECT_EQ(textos[2], QStringLiteral("Foram clonadas  2 NFCes."));
    // The failed clone must leave no sale behind, so three attempts add two rows.
    EXPECT_EQ(Valor(loja(), QStringLiteral("select count(*) from TB_NFVENDA")).toInt(), vendas + 2);
    // The audit row has to survive the undoing of the clone it reports, so it cannot be lost in
    // the same rollback.
    EXPECT_EQ(Valor(loja(), QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")).toInt(), auditoria + 1);
    EXPECT_TRUE(Valor(loja(), QStringLiteral("select first 1 DESCRICAO from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2 "
                                             "order by 1 desc"))
                    .startsWith(QStringLiteral("Clonar NFCe ") + linhas[1].numero));
}

TEST_F(ClonagemTest, RespostaNaoOuNenhumaPendenteNaoGravaNada)
{
    const auto d = documento(gravaVenda());
    const int vendas = Valor(loja(), QStringLiteral("select count(*) from TB_NFVENDA")).toInt();
    {
        // Each block installs its own hook, so the texts it compares and the answers it gives
        // belong to that scenario alone.
        auto hook = test::RecordingMessageHook::install();
        hook->answers = {platform::AnswerNo};
        auto ctx = contexto();
        EXPECT_FALSE(pos::ClonaDocumentoAtual(d, ctx));
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Deseja clonar a NFCe ") + d.numero + QLatin1Char('?')});
    }
    {
        auto autorizada = d;
        autorizada.status = QStringLiteral("100");
        auto hook = test::RecordingMessageHook::install();
        auto ctx = contexto();
        // With nothing pending the function stops before asking for confirmation, so no answer is
        // prepared and the notice is the sole message.
        EXPECT_EQ(pos::ClonaTodosPendentes(QStringLiteral("65"), {autorizada}, ctx), 0);
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não encontramos nenhuma NFCe Pendente para ser clonada.")});
    }
    {
        auto hook = test::RecordingMessageHook::install();
        hook->answers = {platform::AnswerYes};
        auto ctx = contexto();
        EXPECT_TRUE(pos::ClonaDocumentoAtual(d, ctx));
        EXPECT_EQ(hook->texts().last(), QStringLiteral("A NFCe ") + d.numero + QStringLiteral(" foi clonada com sucesso."));
    }
    // Of the three scenarios, the confirmed one alone may write, which gives exactly one sale more
    // than at the start.
    EXPECT_EQ(Valor(loja(), QStringLiteral("select count(*) from TB_NFVENDA")).toInt(), vendas + 1);
}

TEST_F(ClonagemTest, JanelaClonaTodasAsPendentesEListaAsCopias)
{
    test::AplicacaoAcoes();
    std::vector<int> v;
    for (int i = 0; i < 3; ++i)
        v.push_back(gravaVenda());
    pos::TOpcoesVendasEmitidas o;
    o.uf = QStringLiteral("SP");
    o.tipoCFe = QStringLiteral("NFCE");
    o.caixa = 1;
    // The sales are recorded before the window is built, so its list already contains them when
    // the first is located.
    pos::TFormVendasEmitidas j(loja(), o);
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), v[0]));
    ASSERT_TRUE(j.mnuClonarTodosPendentes->isEnabled());
    {
        auto hook = test::RecordingMessageHook::install();
        hook->answers = {platform::AnswerYes};
        // the wait popup as each message finds it on the screen
        QStringList aguarde;
        // Called as each message appears, this stores the popup's text, or an empty string when
        // there is no visible popup. That ties the popup's lifetime to the order of the messages.
        hook->aoMostrar = [&aguarde](const test::RecordingMessageHook::Entry &) {
            const shared::TFormAguarde *f = shared::uFuncoesKv::FormAguarde.data();
            aguarde << (f && f->isVisible() ? f->lblProgresso->text() : QString());
        };
        j.mnuClonarTodosPendentes->trigger();
        // The callback refers to aguarde, which is declared after the hook and so destroyed before
        // it. Clearing the callback keeps the hook from holding a reference to a list that no
        // longer exists.
        hook->aoMostrar = nullptr;
        const QStringList textos = hook->texts();
        ASSERT_EQ(textos.size(), 2) << textos.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(textos[0], QStringLiteral("Deseja clonar todas as 3 NFCes Pendentes?"));
        EXPECT_EQ(textos[1], QStringLiteral("Foram clonadas  3 NFCes."));
        // The question finds no popup, while the closing message still finds it on screen: it
        // opens after the confirmation and stays up until the result has been told.
        EXPECT_EQ(aguarde, (QStringList{QString(),
                                        QStringLiteral("Clonando NFCes Pendentes. Por favor, aguarde...")}));
    }
    // Once the action has returned, the popup must have been destroyed and not merely hidden,
    // since the guarded pointer has to be null.
    EXPECT_TRUE(shared::uFuncoesKv::FormAguarde.isNull());
    // The list was read again: the three copies are there, never processed.
    j.Lista().fetchAll();
    // Rows are counted by the flag and not by the length of the list, because the three source
    // sales are listed too.
    int copias = 0;
    for (int i = 0; i < j.Lista().recordCount(); ++i)
        copias += j.Lista().valueAt(i, j.Lista().fieldByName(QStringLiteral("CLONADO_NPROC")).index()).toString() ==
                          QLatin1String("S")
                      ? 1
                      : 0;
    EXPECT_EQ(copias, 3);
    // Under "CFes Autorizados" the batch is refused naming the three filters that allow it.
    j.mnuFiltroAutorizados->trigger();
    auto hook = test::RecordingMessageHook::install();
    // No answer is prepared: the refusal has to come before the confirmation question, so it is
    // the one text recorded.
    j.mnuClonarTodosPendentes->trigger();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Opção disponível apenas ao Exibir\r\"CFes do dia e Pendentes\","
                                                        "\r\"CFes Pendentes\" ou\r\"CFes em Contingência\".")});
}

// In Santa Catarina "Clonar NFCe" brings the day's stock registers up to date once the cashier said yes, and
// not when the answer was no.
TEST_F(ClonagemTest, JanelaEmSantaCatarinaAtualizaOEstoqueDoDiaDepoisDoSim)
{
    test::AplicacaoAcoes();
    const test::EstoqueDoDiaDeTeste estoque(loja());
    ASSERT_EQ(estoque.dias(), 0);
    const auto d = documento(gravaVenda());
    pos::TOpcoesVendasEmitidas o;
    // The state is what sets this scenario apart from the earlier window test, where SP brought no
    // stock messages.
    o.uf = QStringLiteral("SC");
    o.tipoCFe = QStringLiteral("NFCE");
    o.caixa = 1;
    pos::TFormVendasEmitidas j(loja(), o);
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), d.idNFVenda));
    const QString pergunta = QStringLiteral("Deseja clonar a NFCe ") + d.numero + QLatin1Char('?');
    {
        auto hook = test::RecordingMessageHook::install();
        hook->answers = {platform::AnswerNo};
        j.mnuClonar->trigger();
        EXPECT_EQ(hook->texts(), QStringList{pergunta});
        // Answering no must leave the day's registers untouched, so the update cannot run before
        // the question.
        EXPECT_EQ(estoque.dias(), 0);
    }
    // The menu action works on the list's current row, so the sale is located again before the
    // second attempt.
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), d.idNFVenda));
    auto hook = test::RecordingMessageHook::install();
    hook->answers = {platform::AnswerYes};
    j.mnuClonar->trigger();
    // The sequence fixes the order of the work: the question, the notice for the day's first
    // document, the end of the stock update, and last the successful clone. One prepared answer is
    // given although four messages appear.
    EXPECT_EQ(hook->texts(), (QStringList{pergunta, test::kAvisoPrimeiroDocumentoDoDia,
                                          QStringLiteral("Atualização das tabelas realizada com sucesso."),
                                          QStringLiteral("A NFCe ") + d.numero +
                                              QStringLiteral(" foi clonada com sucesso.")}));
    EXPECT_EQ(estoque.dias(), 1);
}
