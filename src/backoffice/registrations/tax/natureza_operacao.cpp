/*
 * Loads, checks, saves and deletes operation natures, and works out which options a form offers
 * for the chosen CFOP. The first digit of the CFOP decides most rules: 5, 6 and 7 are exits, 1, 2
 * and 3 are entries. A form loads the nature and its stock setting, calls AplicaRegrasCFOP as the
 * CFOP changes, and hands the result to GravaNatureza together with the stock tick as it was
 * before. That save writes the nature, the stock flag of the CFOP and an audit row in one
 * transaction, so they are stored together or not at all.
 */
#include "backoffice/registrations/tax/natureza_operacao.h"

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/tax_prompts.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Query;

namespace {

// Reads a yes/no column; an empty value counts as "N", so the rest of the code does not meet an
// empty flag from a loaded record.
QString Flag(const Query &q, const char *campo)
{
    const QString v = q.field(QString::fromLatin1(campo)).asString();
    return v.isEmpty() ? QStringLiteral("N") : v;
}

// Gives a null QChar for a blank CFOP. It equals no digit, so callers can compare at once without
// testing for an empty text.
QChar PrimeiroDigito(const QString &cfop)
{
    return cfop.trimmed().isEmpty() ? QChar() : cfop.trimmed().at(0);
}

bool Saida(const QString &cfop)
{
    const QChar d = PrimeiroDigito(cfop);
    return d == u'5' || d == u'6' || d == u'7';
}

} // namespace

// Recognised by its description and not by a key. Case and outer spaces do not matter, but the
// accent does: "venda à vista" matches, "VENDA A VISTA" does not.
bool NaturezaReservada(const QString &descricao)
{
    return descricao.trimmed().toUpper() == QStringLiteral("VENDA À VISTA");
}

// Returns nullopt when the key has no row, so a missing nature cannot be taken for an empty one.
// The flags pass through Flag, while the other texts are kept as stored.
std::optional<NaturezaOperacao> CarregaNatureza(platform::db::Connection &conexao, int idNatOpe)
{
    Query q(conexao, QStringLiteral("select * from TB_NAT_OPERACAO where ID_NATOPE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNatOpe);
    q.open();
    if (q.eof())
        return std::nullopt;
    NaturezaOperacao n;
    n.idNatOpe = idNatOpe;
    n.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
    n.cfop = q.field(QStringLiteral("CFOP")).asString();
    n.idCti = q.field(QStringLiteral("ID_CTI")).asString();
    n.status = q.field(QStringLiteral("STATUS")).asString();
    // The column marks "yes" with "F"; anything else reads as false. GravaNatureza writes "F" or
    // an empty text in return.
    n.gerarFinanceiro = q.field(QStringLiteral("GFR")).asString().trimmed().toUpper() == QLatin1String("F");
    n.retPisCofCsll = Flag(q, "RET_PIS_COF_CSLL");
    n.retInss = Flag(q, "RET_INSS");
    n.retIrrf = Flag(q, "RET_IRRF");
    n.pisCofins = Flag(q, "PIS_COFINS");
    n.calculaIpi = Flag(q, "CALCULA_IPI");
    n.gravaTotTributos = Flag(q, "GRAVA_TOT_TRIBUTOS");
    n.baseComissao = LeValor(q, QStringLiteral("BASE_COMISSAO"));
    n.idPlanoCta = q.field(QStringLiteral("ID_PLANOCTA")).asInteger();
    n.observacao = q.field(QStringLiteral("OBSERVACAO")).asString();
    n.importarInfTrib = Flag(q, "IMPORTAR_INF_TRIB");
    n.naoInfDataHoraNfe = Flag(q, "NAO_INF_DATAHORA_NFE");
    n.utilizarEndEntrega = Flag(q, "UTILIZAR_END_ENTREGA");
    n.acresItemCompDeso = Flag(q, "ACRES_ITEM_COMP_DESO");
    n.naoAplicaTabPreco = Flag(q, "NAO_APLICA_TAB_PRECO");
    n.csosnPadrao = q.field(QStringLiteral("CSOSN_PADRAO")).asString();
    return n;
}

// The two answers have separate sources: the tick comes from the shared stock rule for the CFOP,
// and whether it may be changed from EST_BX being 'A'. A blank CFOP gives the default struct
// without a query. GravaNatureza writes the stock flag only when `habilitado` is true.
MovimentaEstoque CarregaMovimentaEstoque(platform::db::Connection &conexao, const QString &cfop)
{
    MovimentaEstoque m;
    if (cfop.trimmed().isEmpty())
        return m;
    m.marcado = shared::TipoBaixaEstoqueCFOP(cfop, conexao) == QLatin1String("S");
    Query q(conexao, QStringLiteral("select EST_BX from TB_CFOP_SIS where CFOP = :CFOP"));
    q.param(QStringLiteral("CFOP")).setString(cfop);
    q.open();
    // eof() is tested first, so a CFOP missing from the table simply gives a setting that cannot
    // be changed.
    m.habilitado = !q.eof() && q.field(0).asString() == QLatin1String("A");
    return m;
}

// Changes the nature and returns what the form should show and enable. An entry such as 1102
// forces the "no price table" flag to "N" and hides the option; an exit that is a return, such as
// 5202, forces "S" and locks it; another exit, such as 5102, gets the previous value back and
// follows usarTabelaPreco. The text naoAplicaTabPrecoAnterior must therefore be the value from
// before any forcing.
RegrasCFOP AplicaRegrasCFOP(NaturezaOperacao &n, bool devolucao, bool usarTabelaPreco, bool simples,
                            const QString &naoAplicaTabPrecoAnterior)
{
    RegrasCFOP r;
    if (n.cfop.trimmed().isEmpty()) {
        r.tabelaPrecoHabilitada = usarTabelaPreco;
    } else {
        r.opcoesNFe = Saida(n.cfop);
        if (!r.opcoesNFe) {
            n.naoAplicaTabPreco = QStringLiteral("N");
            r.tabelaPrecoVisivel = false;
            r.tabelaPrecoHabilitada = false;
        } else if (devolucao) {
            n.naoAplicaTabPreco = QStringLiteral("S");
            r.tabelaPrecoHabilitada = false;
        } else {
            // Without this, an "S" or "N" forced by a CFOP chosen earlier would stay after the
            // user moves on to an ordinary exit.
            n.naoAplicaTabPreco = naoAplicaTabPrecoAnterior;
            r.tabelaPrecoHabilitada = usarTabelaPreco;
        }
    }
    // Runs after the branches above because they decide opcoesNFe. Options that are not offered
    // are reset to "N", so a tick made under another CFOP does not reach the save.
    if (!r.opcoesNFe) {
        n.naoInfDataHoraNfe = QStringLiteral("N");
        n.importarInfTrib = QStringLiteral("N");
        n.utilizarEndEntrega = QStringLiteral("N");
    }
    r.csosnVisivel = devolucao && simples;
    return r;
}

// The caption depends on the CFOP: 3102 gets the text about the ICMS base, while the other first
// digits and a blank CFOP get the SPED one.
QString LegendaPisCofins(const QString &cfop)
{
    return PrimeiroDigito(cfop) == u'3' ? QStringLiteral("Inclui PIS/COFINS na Base de ICMS")
                                        : QStringLiteral("Gerar SPED PIS/COFINS");
}

// Removes blank lines at the start only; those between paragraphs stay. The text "\n \nA\n\nB"
// becomes "A\r\n\r\nB", since line breaks of any kind are joined again as "\r\n". A text of blank
// lines alone becomes empty, which GravaNatureza then stores as NULL.
QString RemoveLinhasEmBrancoIniciais(const QString &texto)
{
    // "\r\n" comes first in the pattern so that the pair counts as one break and does not add an
    // empty line.
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!linhas.isEmpty() && linhas.first().trimmed().isEmpty())
        linhas.removeFirst();
    return linhas.join(QStringLiteral("\r\n"));
}

// Gives the in-state and out-of-state codes of the same operation: 5102 and 6102 both give {5102,
// 6102}, and 1102 gives {1102, 2102}. Other codes, such as 3102, have no partner and come back
// alone. The list is never empty, so first() and last() can be used on it.
QStringList ParCFOP(const QString &cfop)
{
    const QChar d = PrimeiroDigito(cfop);
    const QString resto = cfop.trimmed().mid(1, 3);
    if (d == u'1' || d == u'2')
        return {QStringLiteral("1") + resto, QStringLiteral("2") + resto};
    if (d == u'5' || d == u'6')
        return {QStringLiteral("5") + resto, QStringLiteral("6") + resto};
    return {cfop.trimmed()};
}

// Runs in a fixed order: field checks, supervisor password, then the transaction. The result has
// `gravado` true only after a commit; on a refused field, `foco` names the one to go back to.
// Besides the key, the call also changes the description, the observation and the price-table flag
// of `n`, which then hold what was sent to the database.
GravacaoNatureza GravaNatureza(platform::db::Connection &conexao, NaturezaOperacao &n,
                               const MovimentaEstoque &estoque, bool movimentaEstoqueAnterior,
                               bool csosnVisivel)
{
    GravacaoNatureza r;
    // Works on the same result object the function returns: it sets the focus and gives back a
    // copy, with `gravado` not set.
    auto recusa = [&r](const QString &texto, const char *foco) {
        shared::MostraMensagem(texto, MessageKind::Warning);
        r.foco = QString::fromLatin1(foco);
        return r;
    };
    // The nature's own key is passed along so that saving it again under the same description is
    // not taken for a duplicate.
    if (!shared::ValidaValorUnico(&conexao, QStringLiteral("TB_NAT_OPERACAO"), QStringLiteral("DESCRICAO"),
                                  n.descricao.trimmed(), QString::number(n.idNatOpe),
                                  QStringLiteral("ID_NATOPE")))
        return recusa(QStringLiteral("Natureza já cadastrada."), "DESCRICAO");
    if (n.descricao.trimmed().isEmpty())
        return recusa(CampoObrigatorio(QStringLiteral("DESCRICAO")), "DESCRICAO");
    if (n.cfop.trimmed().isEmpty())
        return recusa(CampoObrigatorio(QStringLiteral("CFOP")), "CFOP");
    const bool devolucao = shared::CFOPDevolucaoRetorno(n.cfop);
    if (devolucao && n.gerarFinanceiro)
        return recusa(QStringLiteral("Para CFOP de devolução não é possível selecionar a opção \"Gerar "
                                     "Financeiro\"."),
                      "GFR");
    if (n.idCti.trimmed().isEmpty())
        return recusa(CampoObrigatorio(QStringLiteral("TAXA")), "ID_CTI");

    n.descricao = n.descricao.trimmed();
    n.observacao = RemoveLinhasEmBrancoIniciais(n.observacao);
    // The password is asked only when the stock tick differs from what the form loaded, since that
    // setting belongs to the CFOP and affects other natures too. A denial returns with no focus
    // field and no message from here.
    const bool mudouEstoque = estoque.marcado != movimentaEstoqueAnterior;
    if (mudouEstoque && !shared::SolicitaSenhaSupervisorTributos())
        return r;

    // Repeats the price-table rule of AplicaRegrasCFOP, so the stored flag fits the CFOP whatever
    // the caller left in it. For an exit that is not a return, the user's choice is kept.
    const QChar d = PrimeiroDigito(n.cfop);
    if (Saida(n.cfop) && devolucao)
        n.naoAplicaTabPreco = QStringLiteral("S");
    else if (d == u'1' || d == u'2' || d == u'3')
        n.naoAplicaTabPreco = QStringLiteral("N");

    // Kept for the catch block. A new nature receives its key before the insert, and if the write
    // fails it must go back to 0 so that the next attempt is again a new record.
    const int idAnterior = n.idNatOpe;
    try {
        platform::db::Transaction transacao(conexao);
        if (n.idNatOpe == 0)
            n.idNatOpe = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NAT_OPERACAO_ID"), 1);
        Query q(conexao, &transacao);
        q.setSql(QStringLiteral(
            "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, RET_PIS_COF_CSLL, RET_INSS, "
            "RET_IRRF, "
            "STATUS, CFOP, ID_CTI, GFR, PIS_COFINS, BASE_COMISSAO, OBSERVACAO, CALCULA_IPI, "
            "GRAVA_TOT_TRIBUTOS, "
            "ID_PLANOCTA, IMPORTAR_INF_TRIB, NAO_INF_DATAHORA_NFE, UTILIZAR_END_ENTREGA, "
            "ACRES_ITEM_COMP_DESO, "
            "NAO_APLICA_TAB_PRECO, CSOSN_PADRAO) values (:ID_NATOPE, :DESCRICAO, :RET_PIS_COF_CSLL, "
            ":RET_INSS, "
            ":RET_IRRF, :STATUS, :CFOP, :ID_CTI, :GFR, :PIS_COFINS, :BASE_COMISSAO, :OBSERVACAO, "
            ":CALCULA_IPI, "
            ":GRAVA_TOT_TRIBUTOS, :ID_PLANOCTA, :IMPORTAR_INF_TRIB, :NAO_INF_DATAHORA_NFE, "
            ":UTILIZAR_END_ENTREGA, "
            ":ACRES_ITEM_COMP_DESO, :NAO_APLICA_TAB_PRECO, :CSOSN_PADRAO) matching (ID_NATOPE)"));
        q.param(QStringLiteral("ID_NATOPE")).setInteger(n.idNatOpe);
        VinculaTexto(q, QStringLiteral("DESCRICAO"), n.descricao);
        VinculaTexto(q, QStringLiteral("RET_PIS_COF_CSLL"), n.retPisCofCsll);
        VinculaTexto(q, QStringLiteral("RET_INSS"), n.retInss);
        VinculaTexto(q, QStringLiteral("RET_IRRF"), n.retIrrf);
        VinculaTexto(q, QStringLiteral("STATUS"), n.status);
        VinculaTexto(q, QStringLiteral("CFOP"), n.cfop.trimmed());
        VinculaTexto(q, QStringLiteral("ID_CTI"), n.idCti);
        VinculaTexto(q, QStringLiteral("GFR"), n.gerarFinanceiro ? QStringLiteral("F") : QString());
        VinculaTexto(q, QStringLiteral("PIS_COFINS"), n.pisCofins);
        VinculaValor(q, QStringLiteral("BASE_COMISSAO"), n.baseComissao, true);
        // The observation goes through the text blob setter, not through VinculaTexto like the
        // other texts, so its empty case is handled here.
        if (n.observacao.isEmpty())
            q.param(QStringLiteral("OBSERVACAO")).setNull();
        else
            q.param(QStringLiteral("OBSERVACAO")).setTextBlob(n.observacao);
        VinculaTexto(q, QStringLiteral("CALCULA_IPI"), n.calculaIpi);
        VinculaTexto(q, QStringLiteral("GRAVA_TOT_TRIBUTOS"), n.gravaTotTributos);
        if (n.idPlanoCta == 0)
            q.param(QStringLiteral("ID_PLANOCTA")).setNull();
        else
            q.param(QStringLiteral("ID_PLANOCTA")).setInteger(n.idPlanoCta);
        VinculaTexto(q, QStringLiteral("IMPORTAR_INF_TRIB"), n.importarInfTrib);
        VinculaTexto(q, QStringLiteral("NAO_INF_DATAHORA_NFE"), n.naoInfDataHoraNfe);
        VinculaTexto(q, QStringLiteral("UTILIZAR_END_ENTREGA"), n.utilizarEndEntrega);
        VinculaTexto(q, QStringLiteral("ACRES_ITEM_COMP_DESO"), n.acresItemCompDeso);
        VinculaTexto(q, QStringLiteral("NAO_APLICA_TAB_PRECO"), n.naoAplicaTabPreco);
        // A CSOSN that the form does not show is stored empty, even if the field still holds one
        // from an earlier CFOP.
        VinculaTexto(q, QStringLiteral("CSOSN_PADRAO"), csosnVisivel ? n.csosnPadrao : QString());
        q.execute();

        // The flag sits on the CFOP and not on the nature, so both codes of the pair are updated:
        // a save with 5102 also changes 6102. For a code without a partner, first() and last() are
        // the same entry and both markers get the same value.
        if (estoque.habilitado) {
            const QStringList par = ParCFOP(n.cfop);
            q.setSql(QStringLiteral("update TB_CFOP_SIS set EST_BX_AMBOS = :EST_BX_AMBOS where CFOP = :CFOP1"
                                    " or CFOP = :CFOP2"));
            q.param(QStringLiteral("EST_BX_AMBOS"))
                .setString(estoque.marcado ? QStringLiteral("S") : QStringLiteral("N"));
            q.param(QStringLiteral("CFOP1")).setString(par.first());
            q.param(QStringLiteral("CFOP2")).setString(par.last());
            q.execute();
        }
        q.close();
        // Audited only when the tick changed, although the flag above is rewritten at each save
        // where it may be changed.
        if (mudouEstoque) {
            const QString texto =
                QStringLiteral("\"Movimenta Estoque\" alterado para %1. Nat. Op.: %2. CFOP: %3")
                    .arg(estoque.marcado ? QStringLiteral("SIM") : QStringLiteral("NÃO"), n.descricao,
                         n.cfop);
            // The audit row joins the same transaction. A false result is turned into an exception
            // so that the commit is skipped and no stock change is stored without its record.
            if (!shared::GravaAuditoria(conexao, texto, shared::VersaoBuildAtual(), 11,
                                        shared::CodigoFuncionarioLogado, &transacao))
                throw platform::db::DbError(QStringLiteral("audit row not written"));
        }
        transacao.commit();
    } catch (const std::exception &) {
        n.idNatOpe = idAnterior;
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return r;
    }
    // Placed after the try block, so success is announced only once the commit has gone through.
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    r.gravado = true;
    return r;
}

// Asks the cheap questions first: reserved description, then the user's confirmation, then
// existing movements, and only then the delete. Each step that says no ends the call with false
// and leaves the nature in place.
bool ExcluiNatureza(platform::db::Connection &conexao, int idNatOpe, const QString &descricao)
{
    if (NaturezaReservada(descricao)) {
        shared::MostraMensagem(
            QStringLiteral("Esta natureza de operação é reservada pelo sistema.\rNão é possível "
                           "excluir ou alterá-la."),
            MessageKind::Warning);
        return false;
    }
    if (shared::CaixaMensagem(QStringLiteral("Exclusão de natureza de operação"),
                              QStringLiteral("Confirma a exclusão ?"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    const QString id = QString::number(idNatOpe);
    // Sales are looked up first and, because of the ||, purchases only when no sale uses the
    // nature.
    if (shared::TemLancamentos(QStringLiteral("TB_NFVENDA"), QStringLiteral("VENDAS"),
                               QStringLiteral("ID_NATOPE"), id, true) ||
        shared::TemLancamentos(QStringLiteral("TB_NFCOMPRA"), QStringLiteral("COMPRAS"),
                               QStringLiteral("ID_NATOPE"), id, true))
        return false;
    try {
        // The database has the last word: links from tables other than the two checked above make
        // the delete fail, and the DbError becomes the message about existing links.
        Query q(conexao, QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = :ID"));
        q.param(QStringLiteral("ID")).setInteger(idNatOpe);
        q.execute();
        return true;
    } catch (const platform::db::DbError &) {
        shared::MostraMensagem(
            QStringLiteral("Esta natureza de operação possui vínculo.\rO sistema vai ignorar a "
                           "exclusão."),
            MessageKind::Warning);
        return false;
    }
}

} // namespace tavil::backoffice
