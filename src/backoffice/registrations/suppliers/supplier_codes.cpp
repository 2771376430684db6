/*
 * Reads, saves, deletes, mass-changes and searches a supplier's product codes, kept in
 * TB_ESTOQUE_FORNECEDOR. The writes open their own transactions and return a result with the
 * message to show, leaving the display to the caller. Saving and mass change find a row by
 * supplier, product and stored code, so the code as loaded must travel with an edited one;
 * deletion goes by the row's own id. Loading and saving run over the same two column lists, which
 * keeps the keys of the tax map equal in both directions. The search touches memory only.
 */
#include "backoffice/registrations/suppliers/supplier_codes.h"

#include "backoffice/registrations/customers/customer_writer.h"
#include "platform/core/currency.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/shared_keys.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kGravado = QStringLiteral("Dados gravados com sucesso.");
const QString kFalhaGravacao = QStringLiteral("Não foi possível gravar os dados.");
// Each name serves as column, as SQL parameter and as key of the tax map. A name added here or to
// the list below must therefore also go into the select of LeCodigoFornecedor and the insert and
// update of GravaCodigoFornecedor.
const QStringList kTextos = {QStringLiteral("CST"),        QStringLiteral("CSOSN"),
                             QStringLiteral("CST_COFINS"), QStringLiteral("CST_PIS"),
                             QStringLiteral("UNI_MEDIDA"), QStringLiteral("CFOP")};
const QStringList kPercentuais = {QStringLiteral("COFINS"), QStringLiteral("PIS"),
                                  QStringLiteral("ALIQ_ICMS"), QStringLiteral("MVA")};

// Accepts a rate as text or as a number. A missing, null or blank value is stored as NULL and not
// as zero, so "no rate" stays distinct from a rate of 0.
void percentual(Query &q, const QString &nome, const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty()) {
        q.param(nome).setNull();
        return;
    }
    Currency c;
    if (valor.typeId() == QMetaType::QString) {
        // A decimal comma is turned into a point before parsing, so "12,5" is read as 12.5. Text
        // that does not parse is bound as NULL, like a blank one.
        if (!Currency::tryParse(valor.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &c)) {
            q.param(nome).setNull();
            return;
        }
    } else {
        c = Currency::fromDouble(valor.toDouble());
    }
    q.param(nome).setCurrency(c);
}

// Binds every tax column, whether or not the map has its key: a missing key yields an invalid
// value, which is bound as empty text or as a NULL rate. An update thus needs the full map, since
// a column left out does not keep its stored value.
void atribuiTributos(Query &q, const QVariantMap &tributos)
{
    for (const QString &c : kTextos)
        AtribuiValorCadastro(q, c, tributos.value(c).toString());
    for (const QString &c : kPercentuais)
        percentual(q, c, tributos.value(c));
}

} // namespace

// STATUS is not part of the condition, so inactive rows count as well. A row deactivated by
// ExcluiCodigoFornecedor no longer carries its former code, which leaves that code free for the
// same product.
bool CodigoFornecedorExiste(Connection &conexao, int idFornec, int idIdentificador, const QString &codigo)
{
    Query q(conexao, QStringLiteral("select 1 from TB_ESTOQUE_FORNECEDOR EFO where EFO.ID_FORNEC = :F "
                                    "and EFO.ID_IDENTIFICADOR = :I and EFO.COD_NO_FORNECEDOR = :C"));
    q.param(QStringLiteral("F")).setInteger(idFornec);
    q.param(QStringLiteral("I")).setInteger(idIdentificador);
    q.param(QStringLiteral("C")).setString(codigo);
    q.open();
    return !q.eof();
}

std::optional<QVariantMap> LeCodigoFornecedor(Connection &conexao, int idFornec, int idIdentificador,
                                              const QString &codigo)
{
    Query q(conexao, QStringLiteral("select CST, CSOSN, COFINS, CST_COFINS, PIS, CST_PIS, ALIQ_ICMS, "
                                    "UNI_MEDIDA, MVA, CFOP, IPI, CST_IPI from TB_ESTOQUE_FORNECEDOR EFO "
                                    "where EFO.ID_FORNEC = :F and EFO.ID_IDENTIFICADOR = :I "
                                    "and EFO.COD_NO_FORNECEDOR = :C"));
    q.param(QStringLiteral("F")).setInteger(idFornec);
    q.param(QStringLiteral("I")).setInteger(idIdentificador);
    q.param(QStringLiteral("C")).setString(codigo);
    q.open();
    if (q.eof())
        return std::nullopt;
    QVariantMap tributos;
    for (const QString &c : kTextos)
        tributos.insert(c, q.field(c).asString());
    // A NULL rate goes into the map as an invalid QVariant, which percentual turns back into NULL
    // on saving. Converting it to a double straight away would lose the difference from 0.
    for (const QString &c : kPercentuais)
        tributos.insert(c, q.field(c).isNull() ? QVariant() : QVariant(q.field(c).asDouble()));
    return tributos;
}

TResultadoCodigo GravaCodigoFornecedor(Connection &conexao, const TLinhaCodigoFornecedor &l)
{
    // The checks run before any transaction is opened, and each refusal names the control that
    // needs attention.
    if (l.idIdentificador <= 0)
        return {false, QStringLiteral("Campo Produto/Serviço deve ser selecionado."),
                MessageKind::Information, QStringLiteral("FrPadrao_pesquisa1")};
    const QString codigo = l.codigo.trimmed();
    if (codigo.isEmpty())
        return {false, QStringLiteral("Campo Código Fornecedor deve ser preenchido."),
                MessageKind::Information, QStringLiteral("edtCodNoFornecedor")};
    const bool novo = l.codigoAnterior.isEmpty();
    // An edit that keeps its code skips the lookup, because the lookup would find the very row
    // being edited. Changing "A1" to "B2" is refused when this product already has a "B2" row for
    // the supplier, while saving "A1" again as "A1" goes through.
    if ((novo || codigo != l.codigoAnterior) &&
        CodigoFornecedorExiste(conexao, l.idFornec, l.idIdentificador, codigo))
        return {false, QStringLiteral("Produto ou serviço já parametrizado para esse fornecedor."),
                MessageKind::Warning, QStringLiteral("edtCodNoFornecedor")};
    try {
        Transaction t(conexao);
        Query q(conexao, &t);
        if (novo) {
            q.setSql(QStringLiteral(
                "insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                "COD_NO_FORNECEDOR, "
                "CST, CSOSN, COFINS, CST_COFINS, PIS, CST_PIS, ALIQ_ICMS, UNI_MEDIDA, MVA, CFOP) values "
                "(:ID_EST_FORNEC, :ID_IDENTIFICADOR, :ID_FORNEC, :COD_NO_FORNECEDOR, :CST, :CSOSN, :COFINS, "
                ":CST_COFINS, :PIS, :CST_PIS, :ALIQ_ICMS, :UNI_MEDIDA, :MVA, :CFOP)"));
            // The id is drawn through the connection and not through the query of this
            // transaction. A value below 1 counts as failure, and the throw leaves before the
            // insert is executed.
            const int id =
                shared::GeraCodigoCompartilhado(conexao, QStringLiteral("GEN_TB_ESTOQUE_FORNECEDOR_ID"));
            if (id < 1)
                throw platform::db::DbError(QStringLiteral("Não foi possível gerar o código."));
            q.param(QStringLiteral("ID_EST_FORNEC")).setInteger(id);
        } else {
            q.setSql(QStringLiteral("update TB_ESTOQUE_FORNECEDOR set COD_NO_FORNECEDOR = "
                                    ":COD_NO_FORNECEDOR, CST = :CST, CSOSN = :CSOSN, "
                                    "COFINS = :COFINS, CST_COFINS = :CST_COFINS, PIS = :PIS, CST_PIS = "
                                    ":CST_PIS, ALIQ_ICMS = :ALIQ_ICMS, "
                                    "UNI_MEDIDA = :UNI_MEDIDA, MVA = :MVA, CFOP = :CFOP where "
                                    "ID_IDENTIFICADOR = :ID_IDENTIFICADOR and "
                                    "ID_FORNEC = :ID_FORNEC and COD_NO_FORNECEDOR = :COD_NO_FORNECEDOR_OLD"));
            // The stored code finds the row while COD_NO_FORNECEDOR carries the new one, so the
            // same column needs two parameters.
            q.param(QStringLiteral("COD_NO_FORNECEDOR_OLD")).setString(l.codigoAnterior);
        }
        // Both statements use these parameter names, so one set of bindings serves insert and
        // update. They come after setSql because they belong to the statement chosen above.
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(l.idIdentificador);
        q.param(QStringLiteral("ID_FORNEC")).setInteger(l.idFornec);
        q.param(QStringLiteral("COD_NO_FORNECEDOR")).setString(codigo);
        atribuiTributos(q, l.tributos);
        q.execute();
        t.commit();
    } catch (const std::exception &) {
        return {true, kFalhaGravacao, MessageKind::Error, {}};
    }
    return {true, kGravado, MessageKind::Information, {}};
}

TResultadoCodigo ExcluiCodigoFornecedor(Connection &conexao, int idEstFornec, bool compartilhado)
{
    try {
        Transaction t(conexao);
        Query q(conexao, &t);
        if (compartilhado) {
            // Building the new code from the row's id keeps deactivated rows distinct from each
            // other: row 57 gets "57-Inactive". Its old code can then be entered again for the
            // same product.
            q.setSql(QStringLiteral("update TB_ESTOQUE_FORNECEDOR set STATUS = 'I', COD_NO_FORNECEDOR = :C "
                                    "where ID_EST_FORNEC = :ID"));
            q.param(QStringLiteral("C"))
                .setString(QString::number(idEstFornec) + QStringLiteral("-Inactive"));
        } else {
            q.setSql(QStringLiteral("delete from TB_ESTOQUE_FORNECEDOR where ID_EST_FORNEC = :ID"));
        }
        q.param(QStringLiteral("ID")).setInteger(idEstFornec);
        q.execute();
        t.commit();
    } catch (const platform::db::DbError &e) {
        // Only database errors become a message here; any other exception reaches the caller. The
        // success result below has an empty message.
        return {false,
                QStringLiteral("Não foi possível excluir.\r\n\r\n") + e.message(),
                MessageKind::Information,
                {}};
    }
    return {true, {}, MessageKind::Information, {}};
}

const std::vector<TCampoAlteracaoMassa> &CamposAlteracaoMassa()
{
    using T = TCampoAlteracaoMassa;
    // Built once and kept until the program ends, so a pointer to an entry stays valid. The
    // caption is the key for the lookup, the column goes into the SQL text, and the type decides
    // how the value is checked and bound.
    static const std::vector<TCampoAlteracaoMassa> campos = {
        {QStringLiteral("Unidade"), QStringLiteral("UNI_MEDIDA"), T::Lista},
        {QStringLiteral("CST"), QStringLiteral("CST"), T::Lista},
        {QStringLiteral("CSOSN"), QStringLiteral("CSOSN"), T::Lista},
        {QStringLiteral("COFINS %"), QStringLiteral("COFINS"), T::Percentual},
        {QStringLiteral("CST COFINS"), QStringLiteral("CST_COFINS"), T::ListaCST},
        {QStringLiteral("PIS %"), QStringLiteral("PIS"), T::Percentual},
        {QStringLiteral("CST PIS"), QStringLiteral("CST_PIS"), T::ListaCST},
        {QStringLiteral("ICMS %"), QStringLiteral("ALIQ_ICMS"), T::Percentual},
        {QStringLiteral("MVA %"), QStringLiteral("MVA"), T::Percentual},
        {QStringLiteral("CFOP"), QStringLiteral("CFOP"), T::Lista},
        {QStringLiteral("IPI %"), QStringLiteral("IPI"), T::Percentual},
        {QStringLiteral("CST IPI"), QStringLiteral("CST_IPI"), T::Lista}};
    return campos;
}

TResultadoCodigo AplicaAlteracaoEmMassa(Connection &conexao, int idFornec,
                                        std::vector<TCodigoFornecedor> &codigos, const QString &campo,
                                        const QString &valor)
{
    const TCampoAlteracaoMassa *escolhido = nullptr;
    for (const auto &c : CamposAlteracaoMassa())
        if (c.rotulo == campo)
            escolhido = &c;
    // An empty caption and an unknown one both end here, since neither matches an entry.
    if (!escolhido)
        return {false, QStringLiteral("Selecione o campo que deseja alterar!"), MessageKind::Information,
                QStringLiteral("cbCampo")};
    // CFOP and CST_IPI may be blanked in bulk, while the other Lista columns demand a value. The
    // ListaCST columns are not covered by the test below, so a blank passes for them too.
    const bool opcional =
        escolhido->coluna == QLatin1String("CFOP") || escolhido->coluna == QLatin1String("CST_IPI");
    if (escolhido->tipo == TCampoAlteracaoMassa::Lista && !opcional && valor.trimmed().isEmpty())
        return {false, QStringLiteral("Selecione uma opção!"), MessageKind::Information,
                QStringLiteral("dblNovoValor")};
    // The percentage is parsed once, ahead of the loop, so bad text is refused before any row
    // changes. Unlike in percentual, text that does not parse is an error here and does not become
    // NULL.
    Currency numero;
    if (escolhido->tipo == TCampoAlteracaoMassa::Percentual) {
        if (valor.trimmed().isEmpty())
            return {false, QStringLiteral("Digite um valor!"), MessageKind::Information,
                    QStringLiteral("edtNovoValor")};
        if (!Currency::tryParse(QString(valor.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')),
                                &numero))
            return {false, QStringLiteral("Digite um valor!"), MessageKind::Information,
                    QStringLiteral("edtNovoValor")};
    }
    bool algum = false;
    for (const auto &c : codigos)
        algum = algum || c.marcado;
    if (!algum)
        return {false, QStringLiteral("Marque quais produtos deseja alterar!"), MessageKind::Information, {}};
    // The column comes from the fixed list above, never from the user.
    const QString sql =
        QStringLiteral("update TB_ESTOQUE_FORNECEDOR set ") + escolhido->coluna +
        QStringLiteral(" = :xParam where ID_IDENTIFICADOR = :ID_IDENTIFICADOR and ID_FORNEC = "
                       ":ID_FORNEC and COD_NO_FORNECEDOR = :COD_NO_FORNECEDOR_OLD");
    // Each marked row is written and committed on its own: a failure stops there, and the rows already
    // written keep their new value (the record follows what is stored).
    for (auto &c : codigos) {
        if (!c.marcado)
            continue;
        try {
            Transaction t(conexao);
            Query q(conexao, sql, &t);
            if (escolhido->tipo == TCampoAlteracaoMassa::Percentual)
                q.param(QStringLiteral("xParam")).setCurrency(numero);
            else
                AtribuiValorCadastro(q, QStringLiteral("xParam"), valor.trimmed());
            q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(c.idIdentificador);
            q.param(QStringLiteral("ID_FORNEC")).setInteger(idFornec);
            // The row is found by the code as loaded, not by c.codigo.
            q.param(QStringLiteral("COD_NO_FORNECEDOR_OLD")).setString(c.codigoCarregado);
            q.execute();
            t.commit();
        } catch (const platform::db::DbError &e) {
            return {false, kFalhaGravacao + QStringLiteral("\r\n") + e.message(), MessageKind::Error, {}};
        }
        // Reached only after the commit, so a failed row keeps its old value in memory. Rates go
        // in as doubles, the form LeCodigoFornecedor also returns.
        if (escolhido->tipo == TCampoAlteracaoMassa::Percentual)
            c.tributos.insert(escolhido->coluna, numero.toDouble());
        else
            c.tributos.insert(escolhido->coluna, valor.trimmed());
    }
    return {true, kGravado, MessageKind::Information, {}};
}

std::optional<size_t> ProcuraCodigo(const std::vector<TCodigoFornecedor> &codigos, const QString &texto,
                                    std::optional<size_t> atual, std::optional<size_t> ultimoAchado)
{
    const QString procura = texto.toUpper();
    // Every string contains the empty string, so without this test an empty search would match the
    // first row examined.
    if (procura.isEmpty() || codigos.empty())
        return std::nullopt;
    // With no current row, or one beyond the end of a list that has shrunk, the search starts at
    // the top.
    size_t inicio = atual.value_or(0);
    if (inicio >= codigos.size())
        inicio = 0;
    // Steps past the current row only if it was the last hit; otherwise the current row itself may
    // match. With hits at 2 and 5, standing on 2 after finding it starts at 3 and returns 5. On
    // the last row the start equals the size, the loop does not run and nothing is returned, so
    // there is no wrap to the top. That holds because this step follows the range check above.
    if (ultimoAchado && atual && *ultimoAchado == *atual)
        inicio = *atual + 1;
    for (size_t i = inicio; i < codigos.size(); ++i) {
        const auto &c = codigos[i];
        if (QString::number(c.idIdentificador).toUpper().contains(procura) ||
            c.descricao.toUpper().contains(procura) || c.codigo.toUpper().contains(procura))
            return i;
    }
    return std::nullopt;
}

} // namespace tavil::backoffice
