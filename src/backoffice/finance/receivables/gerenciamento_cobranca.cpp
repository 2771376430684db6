/*
 * Turns a collection stage and a typed search into the list of unpaid receivables the desk shows.
 * PeriodoDoTipo gives the due dates, CarregaContasCobranca sends them with the classified search
 * text to the database in one statement, and FiltraContasCobranca then narrows the loaded rows in
 * memory. The filter therefore needs no second query, but it sees contacts only as they were at
 * the last load. No state is kept between calls.
 */
#include "backoffice/finance/receivables/gerenciamento_cobranca.h"

#include "backoffice/finance/receivables/cobranca_contatos.h"
#include "platform/db/query.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::cobranca {

TPeriodoCobranca PeriodoDoTipo(const TTipoContato &tipo, const QDate &hoje)
{
    // The larger day count gives the earlier date, so the two swap places. With `de` 5, `ate` 10
    // and today the 20th, the period runs from the 10th to the 15th.
    return {hoje.addDays(-tipo.ate), hoje.addDays(-tipo.de)};
}

TPesquisaCobranca PesquisaCobranca(const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty())
        return {};
    const QString digitos = shared::ApenasNumeros(t);
    // The length limit is the size of the masked number, so "123.456.789-01" (14 characters) is a
    // CPF while a longer text that happens to hold 11 digits stays a name search.
    if (digitos.size() == 11 && t.size() <= 14)
        return {TPesquisaCobranca::CPF, shared::MascaraCnpjCpf(digitos)};
    if (digitos.size() == 14 && t.size() <= 18)
        return {TPesquisaCobranca::CNPJ, shared::MascaraCnpjCpf(digitos)};
    return {TPesquisaCobranca::Nome, t};
}

QList<TContaCobranca> CarregaContasCobranca(platform::db::Connection &conexao, const QDate &inicio,
                                            const QDate &fim, const QString &pesquisa)
{
    const TPesquisaCobranca p = PesquisaCobranca(pesquisa);
    // A contact with a null FORMA_CONTATO still counts as a contact, and a null VLR_RECEBIDO
    // counts as unpaid. ID_CTAREC_CONTATO decides between two contacts of the same moment.
    QString sql = QStringLiteral(
        "select R.ID_CTAREC, R.ID_CLIENTE, R.DOCUMENTO, R.HISTORICO, R.DT_EMISSAO, R.DT_VENCTO, "
        "R.VLR_CTAREC, "
        "R.NOME, R.CPF, R.CNPJ, R.DESCRICAO, "
        "(select first 1 T.DESCRICAO from TB_CONTA_RECEBER_CONTATO C left join TB_TIPO_CONTATO T on "
        "T.ID_TIPO_CONTATO = C.ID_TIPO_CONTATO where C.ID_CTAREC = R.ID_CTAREC and "
        "coalesce(C.FORMA_CONTATO, '') <> 'N' order by C.DATA_HORA desc, C.ID_CTAREC_CONTATO desc) as "
        "ULTIMO_CONTATO from V_CONTAS_RECEBER R where R.DT_VENCTO between :INICIO and :FIM and "
        "coalesce(R.VLR_RECEBIDO, 0) = 0 and R.VLR_CTAREC > 0 and upper(coalesce(R.DESCRICAO, '')) not "
        "starting with 'CARTÃO'");
    switch (p.tipo) {
    case TPesquisaCobranca::CPF:
        sql += QStringLiteral(" and R.CPF = :PESQUISA");
        break;
    case TPesquisaCobranca::CNPJ:
        sql += QStringLiteral(" and R.CNPJ = :PESQUISA");
        break;
    case TPesquisaCobranca::Nome:
        sql += QStringLiteral(" and upper(R.NOME) containing :PESQUISA");
        break;
    case TPesquisaCobranca::Nenhuma:
        break;
    }
    sql += QStringLiteral(" order by R.DT_VENCTO, R.NOME, R.ID_CTAREC");
    platform::db::Query q(conexao, sql);
    q.param(QStringLiteral("INICIO")).setDate(inicio);
    q.param(QStringLiteral("FIM")).setDate(fim);
    // PESQUISA exists in the statement only when the switch above added a condition, so it is
    // bound under the same test.
    if (p.tipo != TPesquisaCobranca::Nenhuma)
        q.param(QStringLiteral("PESQUISA")).setString(p.valor);
    QList<TContaCobranca> contas;
    for (q.open(); !q.eof(); q.next()) {
        TContaCobranca c;
        c.idCtarec = q.field(0).asInteger();
        c.idCliente = q.field(1).isNull() ? 0 : q.field(1).asInteger();
        c.documento = q.field(2).asString();
        c.historico = q.field(3).asString();
        c.emissao = q.field(4).asDate();
        c.vencimento = q.field(5).asDate();
        c.valor = q.field(6).asCurrency();
        c.nome = q.field(7).asString();
        c.cpf = q.field(8).asString();
        c.cnpj = q.field(9).asString();
        c.portador = q.field(10).asString();
        c.ultimoContato = q.field(11).asString();
        contas.append(c);
    }
    return contas;
}

QList<TContaCobranca> FiltraContasCobranca(const QList<TContaCobranca> &contas, TFiltroCobranca filtro,
                                           const QString &descricaoTipo)
{
    if (filtro == TFiltroCobranca::Todos)
        return contas;
    QList<TContaCobranca> r;
    // Realizados keeps the rows where the names are equal and Pendentes those where they differ.
    // An empty last contact differs from a named stage and so stays pending.
    for (const TContaCobranca &c : contas)
        if ((c.ultimoContato == descricaoTipo) == (filtro == TFiltroCobranca::Realizados))
            r.append(c);
    return r;
}

} // namespace tavil::backoffice::cobranca
