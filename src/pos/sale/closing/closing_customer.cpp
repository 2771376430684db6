/*
 * Finds the customer for a sale being closed and decides whether what was left in the dialog may
 * be confirmed. A search classifies the text by its digits, tries the id or document, and falls
 * back to the name when that gives no row. The confirmation checks work only on the
 * TEntradaCliente they receive, without the database, so the caller must fill in facts such as
 * anteriorAtacado beforehand. They stop at the first refusal, so their order decides which message
 * is shown.
 */
#include "pos/sale/closing/closing_customer.h"

#include <QRegularExpression>

#include "platform/db/query.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::fechamento {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

// Has no where clause, because the search by id at confirmation also accepts inactive customers;
// each caller adds its own, with STATUS where it matters. The alias VCL is used by the name
// filters.
const QString kCampos = QStringLiteral(
    "select ID_CLIENTE, NOME, NOME_FANTA, CPF_CNPJ, EMAIL_NFE, ID_TIPO, PERFIL_DE_RISCO, ID_CASHBACK, END_LOGRAD, "
    "END_NUMERO, END_BAIRRO from V_CLIENTES VCL ");

// Reads by position, so the indexes must follow the column order of kCampos. A null ID_TIPO or
// ID_CASHBACK becomes 0, which means none.
std::vector<TClienteFechamento> le(Query &q)
{
    std::vector<TClienteFechamento> r;
    for (q.open(); !q.eof(); q.next()) {
        TClienteFechamento c;
        c.id = int(q.field(0).asInteger());
        c.nome = q.field(1).asString();
        c.nomeFantasia = q.field(2).asString();
        c.cpfCnpj = q.field(3).asString().trimmed();
        c.email = q.field(4).asString().trimmed();
        c.idTipo = q.field(5).isNull() ? 0 : int(q.field(5).asInteger());
        c.perfilRisco = q.field(6).asString().trimmed();
        c.idCashback = q.field(7).isNull() ? 0 : int(q.field(7).asInteger());
        c.logradouro = q.field(8).asString();
        c.numero = q.field(9).asString();
        c.bairro = q.field(10).asString();
        r.push_back(c);
    }
    return r;
}

bool temLetra(const QString &texto)
{
    for (const QChar c : texto)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace

// Punctuation doesn't count but a letter decides: "12345" is an id, "123.456" has six digits and
// is a document, "Maria 12" is a name. A text with no digits at all is also a name.
TCriterioCliente CriterioPesquisaCliente(const QString &texto)
{
    const QString digitos = shared::ApenasNumeros(texto);
    if (digitos.isEmpty() || temLetra(texto))
        return TCriterioCliente::Nome;
    return digitos.size() < 6 ? TCriterioCliente::Id : TCriterioCliente::Documento;
}

std::vector<TClienteFechamento> PesquisaClientesFechamento(Connection &conexao, const QString &texto,
                                                           TModoPesquisaCliente modo, bool nomeFantasia)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const TCriterioCliente criterio = CriterioPesquisaCliente(t);
    const QString digitos = shared::ApenasNumeros(t);
    // An id or document that finds nothing doesn't end the search: the same text is then tried as
    // a name below.
    if (criterio == TCriterioCliente::Id) {
        Query q(conexao, kCampos + QStringLiteral("where ID_CLIENTE = :ID and STATUS = 'A'"));
        q.param(QStringLiteral("ID")).setInteger(digitos.toInt());
        auto r = le(q);
        if (!r.empty())
            return r;
    } else if (criterio == TCriterioCliente::Documento) {
        Query q(conexao, kCampos + QStringLiteral("where (CNPJ = :D or CPF = :D) and STATUS = 'A' order by NOME"));
        // The document is compared in its masked form, and the one :D serves both columns.
        q.param(QStringLiteral("D")).setString(shared::MascaraCnpjCpf(digitos));
        auto r = le(q);
        if (!r.empty())
            return r;
    }
    // The column is one of two fixed expressions, so joining it to the SQL brings in no typed
    // text; the text itself goes through the parameters.
    const QString coluna = nomeFantasia ? QStringLiteral("upper(VCL.NOME_FANTA)") : QStringLiteral("upper(VCL.NOME)");
    const QString alvo = t.toUpper();
    QString filtro;
    QStringList valores;
    switch (modo) {
    case TModoPesquisaCliente::CampoInteiro:
        filtro = coluna + QStringLiteral(" = :P0");
        valores << alvo;
        break;
    case TModoPesquisaCliente::ComecandoCom:
        filtro = coluna + QStringLiteral(" starting with :P0");
        valores << alvo;
        break;
    // Each word gets its own condition and parameter. "ana silva" gives "containing :P0 and ...
    // containing :P1", with the values ANA and SILVA. The text isn't empty here, so there is at
    // least one word and the filter can't be blank.
    case TModoPesquisaCliente::Contendo: {
        QStringList partes;
        for (const QString &p : alvo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            // The parameter number is the size of valores before the word is added, which is the
            // index the binding loop uses later.
            partes << QStringLiteral("%1 containing :P%2").arg(coluna).arg(valores.size());
            valores << p;
        }
        filtro = partes.join(QStringLiteral(" and "));
        break;
    }
    }
    Query q(conexao, kCampos + QStringLiteral("where STATUS = 'A' and ") + filtro + QStringLiteral(" order by NOME"));
    for (int i = 0; i < valores.size(); ++i)
        q.param(QStringLiteral("P%1").arg(i)).setString(valores[i]);
    return le(q);
}

std::optional<TClienteFechamento> ClienteFechamentoPorId(Connection &conexao, int id)
{
    Query q(conexao, kCampos + QStringLiteral("where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    auto r = le(q);
    if (r.empty())
        return std::nullopt;
    return r.front();
}

QMap<QString, QVariant> LinhaClienteFechamento(Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral("select * from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    QMap<QString, QVariant> linha;
    if (q.eof())
        return linha;
    // Keys are put in upper case, so lookups in the map must use upper-case column names.
    for (int i = 0; i < q.fieldCount(); ++i)
        linha.insert(q.fieldInfo(i).name.toUpper(), q.field(i).asVariant());
    return linha;
}

bool ClienteEhAtacado(Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral("select ID_TIPO from TB_CLIENTE where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // A missing customer or a null type counts as not wholesale.
    return !q.eof() && !q.field(0).isNull() && q.field(0).asInteger() == 11;
}

bool ClienteComContasEmAberto(Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral("select first 1 1 from V_CLIENTE_EM_ABERTO where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return !q.eof();
}

bool TrocaClienteAnterior(const TEntradaCliente &e)
{
    if (e.clienteAnterior.trimmed().isEmpty())
        return false;
    // No chosen customer counts as id 0, so removing the customer is also a change. With "15"
    // before, choosing 15 again gives false and choosing none gives true. Clearing the name while
    // the sale has items gives true even with 15 still chosen.
    const int novo = e.escolhido ? e.escolhido->id : 0;
    return QString::number(novo) != e.clienteAnterior.trimmed() || (e.nome.trimmed().isEmpty() && e.vendaComItens);
}

TRecusaCliente ConfereEntregaRecibo(const TEntradaCliente &e)
{
    // The rule is skipped outside Santa Catarina, when the station prints every NFC-e, or as soon
    // as one of the four boxes is checked.
    if (!e.ufSC || e.imprimeNFCe || e.imprimir || e.enviaEmail || e.whats || e.sms)
        return {};
    return {QStringLiteral("Selecione ao menos uma das opções Ao fechar cupom."), TCampoCliente::Sms,
            MessageKind::Information};
}

TRecusaCliente ConfereClienteFechamento(const TEntradaCliente &e)
{
    const QString digitos = shared::ApenasNumeros(e.cpfCnpj);
    const bool documentoValido = !digitos.isEmpty() && shared::ValidaCnpjCpf(digitos);
    // For a home delivery the document isn't refused here, since the delivery checks below require
    // a valid one and have their own message.
    if (!digitos.isEmpty() && !e.entregaDomicilio && !documentoValido)
        return {QStringLiteral("CPF/CNPJ do cliente inválido. Informe um CPF ou CNPJ válido ou deixe o campo em branco."),
                TCampoCliente::CpfCnpj, MessageKind::Warning};
    if (TrocaClienteAnterior(e) && e.anteriorAtacado) {
        // Only another wholesale customer may replace a wholesale one. The name in the dialog must
        // still be that of the chosen customer, so choosing one and then typing another name is
        // refused.
        const bool novoAtacado = e.escolhido && e.escolhido->id > 0 && e.escolhido->atacado() &&
                                 e.nome.trimmed() == e.escolhido->nome.trimmed();
        if (!novoAtacado)
            return {QStringLiteral("Não será possível alterar. \rO Cliente anterior era do tipo Atacado."),
                    TCampoCliente::Nome, MessageKind::Information};
    }
    if (!e.email.trimmed().isEmpty() && !shared::ValidaEmail(e.email.trimmed()))
        return {QStringLiteral("E-mail do cliente inválido. Informe um e-mail válido ou deixe o campo em branco."),
                TCampoCliente::Email, MessageKind::Warning};
    if (e.entregaDomicilio) {
        // Delivery needs a registered customer whose name, apart from outer blanks, is exactly the
        // one in the dialog, including upper and lower case. The checks after this one rely on
        // escolhido being set.
        if (!e.escolhido || e.escolhido->id < 1 || e.escolhido->nome.trimmed() != e.nome.trimmed())
            return {QStringLiteral("Para Entrega a domicílio é necessário informar um cliente cadastrado no sistema."),
                    TCampoCliente::Nome, MessageKind::Warning};
        if (!documentoValido)
            return {QStringLiteral("Para Entrega a domicílio é necessário informar um cliente com CPF/CNPJ válido."),
                    TCampoCliente::CpfCnpj, MessageKind::Warning};
        if (!e.escolhido->temEndereco())
            return {QStringLiteral("Para Entrega a domicílio é necessário informar um cliente com endereço "
                                   "(logradouro, número e bairro)."),
                    TCampoCliente::Nome, MessageKind::Warning};
    }
    if (e.ufSC) {
        // The result converts to true when it holds a refusal, not when the check passes.
        if (TRecusaCliente r = ConfereEntregaRecibo(e))
            return r;
        // A checked channel needs its destination: the phone for SMS and WhatsApp, the address for
        // e-mail. An e-mail typed in was already validated above, so only a blank one is caught
        // here.
        if (e.sms && e.fone.trimmed().isEmpty())
            return {QStringLiteral("Informe o telefone ou desmarque a opção Envia SMS."), TCampoCliente::Fone,
                    MessageKind::Information};
        if (e.whats && e.fone.trimmed().isEmpty())
            return {QStringLiteral("Informe o telefone ou desmarque a opção Envia Link WhatsApp."), TCampoCliente::Fone,
                    MessageKind::Information};
        if (e.enviaEmail && e.email.trimmed().isEmpty())
            return {QStringLiteral("Informe o e-mail ou desmarque a opção Envia e-mail."), TCampoCliente::Email,
                    MessageKind::Information};
    }
    return {};
}

} // namespace tavil::pos::fechamento
