/*
 * Finds a customer from one typed text and gathers what the history screen shows about them.
 * LocalizaCliente decides from the length and digit count of the text whether it is a code, a
 * name, a CNPJ or a CPF. The id of the customer found then drives ContasHistorico and
 * LinhasOSHistorico, while ResumoCliente and TotaisHistorico work purely on rows already loaded
 * and touch no database.
 */
#include "backoffice/finance/receivables/historico_cliente.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::historico {

using platform::db::Query;

namespace {

// Reads columns by name because the query selects everything from the view, so the column order
// there does not matter. The query must stand on a row.
TClienteHistorico clienteDaLinha(const Query &q)
{
    auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    TClienteHistorico c;
    c.id = q.field(QStringLiteral("ID_CLIENTE")).asInteger();
    c.nome = t("NOME");
    c.fantasia = t("NOME_FANTA");
    c.cpfCnpj = t("CPF_CNPJ");
    c.ie = t("INSC_ESTAD");
    c.endTipo = t("END_TIPO");
    c.endLogradouro = t("END_LOGRAD");
    c.endNumero = t("END_NUMERO");
    c.endComplemento = t("END_COMPLE");
    c.cidade = t("CIDADE");
    c.uf = t("UF");
    c.ddd = t("DDD_COMER");
    c.fone = t("FONE_COMER");
    c.email = t("EMAIL_CONT");
    c.observacao = t("OBSERVACAO");
    // A null limit becomes zero, which ResumoCliente then shows as unlimited.
    c.limite = q.field(QStringLiteral("LIMITE")).isNull() ? platform::Currency()
                                                          : q.field(QStringLiteral("LIMITE")).asCurrency();
    return c;
}

} // namespace

QList<TClienteHistorico> LocalizaCliente(platform::db::Connection &conexao, const QString &texto,
                                         TModoBuscaNome modo)
{
    const QString t = texto.trimmed();
    const QString digitos = shared::ApenasNumeros(t);
    QString sql = QStringLiteral("select * from V_CLIENTES where STATUS = 'A'");
    Query q(conexao);
    // The order of these tests matters, since each branch relies on the ones above having failed.
    // "12.345-6" has 8 characters and 6 digits, so it is the code 123456; "MARIA 2 LTDA" has a
    // digit but 12 characters, so it falls to the name branch, as does a text without digits.
    if (t.isEmpty()) {
        q.setSql(sql + QStringLiteral(" order by NOME"));
    } else if (t.size() <= 8 && !digitos.isEmpty() && digitos.size() <= 8) {
        q.setSql(sql + QStringLiteral(" and ID_CLIENTE = :ID"));
        q.param(QStringLiteral("ID")).setInteger(digitos.toLongLong());
    } else if (digitos.size() < 8) {
        // The column is upper-cased in the statement and the text here, so the search ignores
        // case.
        const QString nome = t.toUpper();
        switch (modo) {
        case TModoBuscaNome::CampoInteiro:
            sql += QStringLiteral(" and upper(NOME) = :NOME");
            break;
        case TModoBuscaNome::ComecandoCom:
            sql += QStringLiteral(" and upper(NOME) starting with :NOME");
            break;
        case TModoBuscaNome::Contendo:
            sql += QStringLiteral(" and upper(NOME) containing :NOME");
            break;
        }
        q.setSql(sql + QStringLiteral(" order by NOME"));
        q.param(QStringLiteral("NOME")).setString(nome);
    } else if (digitos.size() == 14) {
        // Documents are compared as text, so the digits are put into the mask before they are
        // bound. Typing the number with or without punctuation finds the same customer.
        q.setSql(sql + QStringLiteral(" and CNPJ = :DOC order by NOME"));
        q.param(QStringLiteral("DOC")).setString(shared::FormataCnpjCpf(digitos));
    } else {
        // Takes each remaining count of 8 or more digits, not just 11; an incomplete number is
        // simply searched as it is.
        q.setSql(sql + QStringLiteral(" and CPF = :DOC order by NOME"));
        q.param(QStringLiteral("DOC")).setString(shared::FormataCnpjCpf(digitos));
    }
    QList<TClienteHistorico> clientes;
    for (q.open(); !q.eof(); q.next())
        clientes.append(clienteDaLinha(q));
    return clientes;
}

QStringList ResumoCliente(const TClienteHistorico &c)
{
    QStringList l;
    l << QStringLiteral("Razão Social: ") + c.nome << QStringLiteral("Fantasia: ") + c.fantasia
      << QStringLiteral("CPF/CNPJ: ") + c.cpfCnpj;
    if (!c.ie.trimmed().isEmpty())
        l << QStringLiteral("IE: ") + c.ie;
    QString endereco =
        QStringList{c.endTipo, c.endLogradouro, c.endNumero, c.endComplemento}.join(QLatin1Char(' '));
    // Joining empty parts leaves blanks at the end: "RUA", "A", "" and "" give "RUA A" plus two
    // spaces, which are cut here. A gap from an empty part in the middle stays.
    while (endereco.endsWith(QLatin1Char(' ')))
        endereco.chop(1);
    l << QStringLiteral("Endereço: ") + endereco
      << QStringLiteral("Cidade/UF: ") + c.cidade + QLatin1Char('/') + c.uf
      << QStringLiteral("Fone: ") + c.ddd + QLatin1Char(' ') + c.fone << QStringLiteral("Email: ") + c.email;
    if (c.limite > platform::Currency())
        l << QStringLiteral("L.Crédito: ") + platform::FormatFloat(QStringLiteral("###,##0.00"), c.limite);
    else
        l << QStringLiteral("L.Crédito: Ilimitado");
    l << QStringLiteral(" Obs: ") + c.observacao;
    return l;
}

QList<TContaHistorico> ContasHistorico(platform::db::Connection &conexao, int idCliente)
{
    // The coalesce keeps receivables without a receipt kind: a null compared with "not in" is not
    // true in SQL, and those rows would vanish from the history. ID_CTAREC fixes the order among
    // receivables issued on the same day.
    Query q(conexao,
            QStringLiteral("select DOCUMENTO, HISTORICO, DESCRICAO, DT_EMISSAO, DT_VENCTO, DT_BAIXA, "
                           "VLR_CTAREC, VLR_RECEBIDO from V_CONTAS_RECEBER where ID_CLIENTE = :ID and "
                           "coalesce(TIP_RECBTO, '') not in ('C', 'B') order by DT_EMISSAO desc, "
                           "ID_CTAREC desc"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    QList<TContaHistorico> contas;
    for (q.open(); !q.eof(); q.next()) {
        TContaHistorico c;
        c.documento = q.field(0).asString();
        c.historico = q.field(1).asString();
        c.portador = q.field(2).asString();
        c.emissao = q.field(3).asDate();
        c.vencimento = q.field(4).asDate();
        c.baixa = q.field(5).isNull() ? QDate() : q.field(5).asDate();
        c.valor = q.field(6).asCurrency();
        // Kept beside the amount because `recebido` turns null into zero, and the two could not be
        // told apart afterwards.
        c.recebidoNulo = q.field(7).isNull();
        c.recebido = c.recebidoNulo ? platform::Currency() : q.field(7).asCurrency();
        contas.append(c);
    }
    return contas;
}

TTotaisHistorico TotaisHistorico(const QList<TContaHistorico> &contas, const QDate &hoje)
{
    TTotaisHistorico t;
    for (const TContaHistorico &c : contas) {
        t.recebidas += c.recebido;
        // One receipt above zero takes the whole receivable out of the open totals. For 100.00
        // with 40.00 received, `recebidas` grows by 40.00 and `aReceber` by nothing.
        if (c.recebido == platform::Currency()) {
            t.aReceber += c.valor;
            // Overdue amounts are part of `aReceber` as well, so the two totals must not be added.
            // A receivable due today is not yet overdue.
            if (c.vencimento < hoje)
                t.atrasadas += c.valor;
        }
    }
    return t;
}

QList<TLinhaOS> LinhasOSHistorico(platform::db::Connection &conexao, int idCliente, const QDate &inicio,
                                  const QDate &fim)
{
    // The left join keeps orders whose status has no row, with an empty status text. Ordering by
    // order and then by item keeps the lines of one order together.
    Query q(conexao,
            QStringLiteral("select O.ID_OS, O.DT_OS, S.DESCRICAO as STATUS, I.ID_IDENTIFICADOR, "
                           "I.DESCRICAO, I.VLR_TOTAL from V_OS_ITEM I join TB_OS O on O.ID_OS = I.ID_OS "
                           "left join TB_OS_STATUS S on S.ID_STATUS = O.ID_STATUS where O.ID_CLIENTE = "
                           ":CLIENTE and I.ITEM_CANCEL <> 'S' and O.DT_OS between :INICIO and :FIM "
                           "order by O.DT_OS desc, O.ID_OS, I.ID_ITEMOS"));
    q.param(QStringLiteral("CLIENTE")).setInteger(idCliente);
    q.param(QStringLiteral("INICIO")).setDate(inicio);
    q.param(QStringLiteral("FIM")).setDate(fim);
    QList<TLinhaOS> linhas;
    // The values fill TLinhaOS by position, so the select list, this initialiser and the field
    // order of the struct must change together. A null identifier becomes 0.
    for (q.open(); !q.eof(); q.next())
        linhas.append({q.field(0).asInteger(), q.field(1).asDate(), q.field(2).asString(),
                       q.field(3).isNull() ? 0 : q.field(3).asInteger(), q.field(4).asString(),
                       q.field(5).asCurrency()});
    return linhas;
}

} // namespace tavil::backoffice::historico
