/*
 * Turns the column values of one registration into the rows of the other kind, with no dialogue of
 * its own. Each writer first takes the keys of the main row and of the further addresses, then
 * opens one transaction and inserts the main row, the rows that depend on it and the addresses.
 * The commit comes last, so leaving earlier, by a return or by an exception, rolls everything
 * back. A DbError on the way becomes the answer 0, while other exceptions pass to the caller. The
 * insert texts are built from column lists, and the parameters carry the column names, so list and
 * binding must agree.
 */
#include "shared/routines/registrations/registration_copy.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/registrations/registration_values.h"
#include "shared/routines/text/rtf_text.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// An insert of `colunas` into `tabela` (both from this file only), each bound as ":" + its name.
QString insercao(const QString &tabela, const QStringList &colunas)
{
    // For table T and columns A and B the result is "insert into T (A, B) values (:A, :B)". The
    // names are pasted into the statement, so they must be constants of the code; values travel as
    // parameters.
    QStringList parametros;
    for (const QString &c : colunas)
        parametros << QLatin1Char(':') + c;
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
}

// Binds a key, with 0 as null. A null, empty or non-numeric value converts to 0 and so becomes
// null too: "" gives null, "15" gives 15.
void vinculaChave(Query &q, const QString &nome, const QVariant &valor)
{
    const int id = valor.toInt();
    if (id == 0)
        q.param(nome).setNull();
    else
        q.param(nome).setInteger(id);
}

// A column of the copied row: keys (ID_...) as integers (0 is null), LIMITE as money, texts as they are
// (empty is null).
void vincula(Query &q, const QString &nome, const QVariant &valor)
{
    // The column's name decides the binding, not the type held by the value. A column added to a
    // copied list is therefore bound as an integer as soon as its name starts with "ID_".
    if (nome.startsWith(QLatin1String("ID_"))) {
        vinculaChave(q, nome, valor);
    } else if (nome == QLatin1String("LIMITE")) {
        // A value that cannot be read as money leaves the limit null rather than 0.
        const auto m = ValorComoMoeda(valor);
        if (m)
            q.param(nome).setCurrency(*m);
        else
            q.param(nome).setNull();
    } else {
        // Null is tested first because toString would turn it into an empty text. Other values go
        // as text, so a phone or postal code held as text keeps its leading zeros.
        AtribuiValorCadastro(q, nome, valor.isNull() ? QVariant() : QVariant(valor.toString()));
    }
}

// Binds a long text as a text blob, with an empty text as null.
void vinculaTextoLongo(Query &q, const QString &nome, const QString &texto)
{
    if (texto.isEmpty())
        q.param(nome).setNull();
    else
        q.param(nome).setTextBlob(texto);
}

// Takes the next key of `gerador`, from the caller's function when one was given and from the
// shared generator otherwise. A key below 1 is raised as a DbError, so the writer's own catch
// turns it into the answer 0 before a transaction exists.
int chave(Connection &conexao, const TGeraChaveCopia &gera, const QString &gerador)
{
    const int id = gera ? gera(conexao, gerador) : GeraCodigoCompartilhado(conexao, gerador);
    if (id < 1)
        throw platform::db::DbError(QStringLiteral("Não foi possível gerar o código."));
    return id;
}

// Punctuation does not count: "00.000.000/0000-00" has 14 digits and passes, "000.000.000-00" has
// 11 and does not. Check digits are not verified.
bool temCatorzeDigitos(const QString &documento)
{
    return ApenasNumeros(documento).size() == 14;
}

// The addresses a copy carries (a type above 0), each with a key of `gerador` taken now.
std::vector<std::pair<int, TEnderecoComplementar>> enderecosComChave(Connection &conexao,
                                                                     const TGeraChaveCopia &gera,
                                                                     const QString &gerador,
                                                                     const TDadosCopiaCadastro &dados)
{
    // Skipped addresses use up no key: with the types 2, 0 and 5, two keys are taken and two rows
    // will be written.
    std::vector<std::pair<int, TEnderecoComplementar>> lista;
    for (const TEnderecoComplementar &e : dados.enderecos)
        if (e.idTipoEnd > 0)
            lista.emplace_back(chave(conexao, gera, gerador), e);
    return lista;
}

// The additional fields row (ADICIONAL1, ADICIONAL2, ID_ESTRANG) of the new registration.
void gravaAdicional(Connection &conexao, Transaction &t, const QString &tabela, const QString &chave, int id,
                    const QVariantMap &adicional)
{
    // These fields do not pass through `vincula`, so ID_ESTRANG is handed over as text here, in
    // spite of its "ID_" name. A field absent from the map reads as an empty text.
    const QStringList campos = {QStringLiteral("ADICIONAL1"), QStringLiteral("ADICIONAL2"),
                                QStringLiteral("ID_ESTRANG")};
    Query q(conexao, insercao(tabela, QStringList{chave} + campos), &t);
    q.param(chave).setInteger(id);
    for (const QString &c : campos)
        AtribuiValorCadastro(q, c, adicional.value(c).toString());
    q.execute();
}

// Writes the further addresses; a failing one does not stop the others. False when any failed.
bool gravaEnderecos(Connection &conexao, Transaction &t, const QString &tabela, const QString &coluna,
                    const QString &dono, int idDono,
                    const std::vector<std::pair<int, TEnderecoComplementar>> &enderecos)
{
    // The order matters: the six text columns must stay at positions 3 to 8, in the order of
    // `textos` below, because they are bound by position.
    const QStringList colunas = {coluna,
                                 dono,
                                 QStringLiteral("ID_TIPOEND"),
                                 QStringLiteral("END_CEP"),
                                 QStringLiteral("END_TIPO"),
                                 QStringLiteral("END_NUMERO"),
                                 QStringLiteral("END_LOGRAD"),
                                 QStringLiteral("END_BAIRRO"),
                                 QStringLiteral("END_COMPLE"),
                                 QStringLiteral("ID_CIDADE")};
    bool todos = true;
    for (const auto &[id, e] : enderecos) {
        // The catch sits inside the loop so that the remaining addresses are still tried. The
        // failure is just noted; it is the caller that gives up the transaction by not committing.
        try {
            Query q(conexao, insercao(tabela, colunas), &t);
            q.param(coluna).setInteger(id);
            q.param(dono).setInteger(idDono);
            q.param(QStringLiteral("ID_TIPOEND")).setInteger(e.idTipoEnd);
            const QStringList textos = {e.cep, e.tipo, e.numero, e.logradouro, e.bairro, e.complemento};
            // With i = 0 the column is END_CEP (position 3), and with i = 5 it is END_COMPLE
            // (position 8).
            for (int i = 0; i < textos.size(); ++i)
                AtribuiValorCadastro(q, colunas[3 + i], textos[i]);
            vinculaChave(q, QStringLiteral("ID_CIDADE"), e.idCidade);
            q.execute();
        } catch (const platform::db::DbError &) {
            todos = false;
        }
    }
    return todos;
}

// Runs `sql`, which must bind :DOC and select the name first. The document is trimmed but not
// reformatted, so it matches when the stored one has the same punctuation. A blank document is
// answered without a query, and an error of the query rises to the caller.
QString nomeComDocumento(Connection &conexao, const QString &sql, const QString &documento)
{
    const QString doc = documento.trimmed();
    if (doc.isEmpty())
        return QString();
    Query q(conexao, sql);
    q.param(QStringLiteral("DOC")).setString(doc);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// The columns that both writers copy under the same name, so a name added here enters the inserts
// into TB_CLIENTE and TB_FORNECEDOR alike and must exist in both. FONE_CELUL is kept out because
// the copy to a customer has a fallback for it; the copy to a supplier adds it to its own list.
const QStringList kLigacoesEndereco = {
    QStringLiteral("CONTATO"),    QStringLiteral("END_CEP"),    QStringLiteral("END_TIPO"),
    QStringLiteral("END_LOGRAD"), QStringLiteral("END_NUMERO"), QStringLiteral("END_BAIRRO"),
    QStringLiteral("END_COMPLE"), QStringLiteral("ID_CIDADE"),  QStringLiteral("ID_PAIS"),
    QStringLiteral("DDD_COMER"),  QStringLiteral("FONE_COMER"), QStringLiteral("DDD_CELUL"),
    QStringLiteral("DDD_FAX"),    QStringLiteral("FONE_FAX"),   QStringLiteral("EMAIL_CONT"),
    QStringLiteral("EMAIL_NFE"),  QStringLiteral("LIMITE"),     QStringLiteral("ID_RAMO")};

} // namespace

TDadosCopiaCadastro DadosParaCopia(const Query &linha)
{
    TDadosCopiaCadastro dados;
    dados.campos = LinhaPorNome(linha);
    // The three fields also stay in `campos`, but the writers take them from `adicional`. One that
    // the row lacks is stored as an invalid value and later reads as empty.
    for (const char *c : {"ADICIONAL1", "ADICIONAL2", "ID_ESTRANG"})
        dados.adicional.insert(QLatin1String(c), dados.campos.value(QLatin1String(c)));
    return dados;
}

QString ClienteComDocumento(Connection &conexao, const QString &documento)
{
    return nomeComDocumento(conexao,
                            QStringLiteral("select first 1 VCL.NOME from V_CLIENTES VCL where VCL.CPF_CNPJ = "
                                           "cast(:DOC as varchar(1000))"),
                            documento);
}

QString FornecedorComDocumento(Connection &conexao, const QString &documento)
{
    return nomeComDocumento(conexao,
                            QStringLiteral("select first 1 VFO.NOME from V_FORNECEDORES VFO where VFO.CNPJ = "
                                           "cast(:DOC as varchar(1000))"),
                            documento);
}

int GravaFornecedorComoCliente(Connection &conexao, const TDadosCopiaCadastro &f, const TGeraChaveCopia &gera)
{
    try {
        // The main key and the address keys are all taken before the transaction is opened, so a
        // key that cannot be generated ends the copy with nothing to roll back.
        const int id = chave(conexao, gera, QStringLiteral("GEN_TB_CLIENTE_ID"));
        const auto enderecos = enderecosComChave(conexao, gera, QStringLiteral("GEN_TB_CLI_END_CMPL"), f);
        Transaction t(conexao);
        {
            // The main row goes first because the rows that follow refer to its ID_CLIENTE. STATUS
            // is not among the columns, so the supplier's status is not carried over.
            const QStringList iguais = QStringList{QStringLiteral("NOME")} + kLigacoesEndereco;
            Query q(conexao,
                    insercao(QStringLiteral("TB_CLIENTE"),
                             QStringList{QStringLiteral("ID_CLIENTE"), QStringLiteral("OBSERVACAO"),
                                         QStringLiteral("FONE_CELUL")} +
                                 iguais),
                    &t);
            q.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
            for (const QString &c : iguais)
                vincula(q, c, f.campos.value(c));
            vinculaTextoLongo(q, QStringLiteral("OBSERVACAO"),
                              LeTextoCampoRTF(f.texto(QStringLiteral("OBSERVACAO")), false));
            // Only a null mobile number falls back to FONE_0800. One that is empty but not null is
            // kept and ends up as null in the new row.
            const QVariant celular = f.campos.value(QStringLiteral("FONE_CELUL"));
            vincula(q, QStringLiteral("FONE_CELUL"),
                    celular.isNull() ? f.campos.value(QStringLiteral("FONE_0800")) : celular);
            q.execute();
        }
        const QString documento = f.texto(QStringLiteral("CNPJ"));
        const QString ie = f.texto(QStringLiteral("INSC_ESTAD"));
        // The number of digits alone tells a company from a person, so a blank or incomplete
        // document also takes the person's branch.
        if (temCatorzeDigitos(documento)) {
            Query q(conexao,
                    insercao(QStringLiteral("TB_CLI_PJ"),
                             {QStringLiteral("ID_CLIENTE"), QStringLiteral("CNPJ"),
                              QStringLiteral("NOME_FANTA"), QStringLiteral("INSC_ESTAD"),
                              QStringLiteral("INSC_MUNIC"), QStringLiteral("IND_IE_DEST")}),
                    &t);
            q.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
            for (const char *c : {"CNPJ", "NOME_FANTA", "INSC_ESTAD", "INSC_MUNIC"})
                vincula(q, QLatin1String(c), f.campos.value(QLatin1String(c)));
            // "ISEN" must be tested first, since such a text is also a filled one: "Isento" gives
            // "2", "123456" gives "1" and an empty registration gives "9".
            q.param(QStringLiteral("IND_IE_DEST"))
                .setString(ie.toUpper().contains(QLatin1String("ISEN")) ? QStringLiteral("2")
                           : !ie.isEmpty()                              ? QStringLiteral("1")
                                                                        : QStringLiteral("9"));
            q.execute();
        } else {
            Query pf(
                conexao,
                insercao(QStringLiteral("TB_CLI_PF"),
                         {QStringLiteral("ID_CLIENTE"), QStringLiteral("CPF"), QStringLiteral("IDENTIDADE")}),
                &t);
            pf.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
            // The supplier has single columns for document and registration, so for a person CNPJ
            // supplies the CPF and INSC_ESTAD supplies the IDENTIDADE.
            vincula(pf, QStringLiteral("CPF"), documento);
            vincula(pf, QStringLiteral("IDENTIDADE"), ie);
            pf.execute();
            Query casa(conexao,
                       insercao(QStringLiteral("TB_CLI_PF_ADICIONAIS"),
                                {QStringLiteral("ID_CLIENTE"), QStringLiteral("CASA_PROPR"),
                                 QStringLiteral("CASA_FINAN")}),
                       &t);
            casa.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
            casa.param(QStringLiteral("CASA_PROPR")).setString(QStringLiteral("N"));
            casa.param(QStringLiteral("CASA_FINAN")).setString(QStringLiteral("N"));
            casa.execute();
            gravaAdicional(conexao, t, QStringLiteral("TB_CLI_ADICIONAL"), QStringLiteral("ID_CLIENTE"), id,
                           f.adicional);
        }
        // Returning here skips the commit, so one failed address also undoes the customer's row
        // and its dependent rows.
        if (!gravaEnderecos(conexao, t, QStringLiteral("TB_CLI_END_CMPL"), QStringLiteral("ID_CLI_END_CMPL"),
                            QStringLiteral("ID_CLIENTE"), id, enderecos))
            return 0;
        t.commit();
        return id;
    } catch (const platform::db::DbError &) {
        return 0;
    }
}

int GravaClienteComoFornecedor(Connection &conexao, const TDadosCopiaCadastro &c, const TGeraChaveCopia &gera)
{
    try {
        const int id = chave(conexao, gera, QStringLiteral("GEN_TB_FORNEC_ID"));
        const auto enderecos = enderecosComChave(conexao, gera, QStringLiteral("GEN_TB_FOR_END_CMPL"), c);
        Transaction t(conexao);
        {
            // STATUS is in this list, so a customer that is not active becomes a supplier with
            // that same status.
            const QStringList iguais = QStringList{QStringLiteral("NOME"), QStringLiteral("NOME_FANTA"),
                                                   QStringLiteral("INSC_MUNIC"), QStringLiteral("FONE_CELUL"),
                                                   QStringLiteral("STATUS")} +
                                       kLigacoesEndereco;
            Query q(conexao,
                    insercao(QStringLiteral("TB_FORNECEDOR"),
                             QStringList{QStringLiteral("ID_FORNEC"), QStringLiteral("CNPJ"),
                                         QStringLiteral("INSC_ESTAD"), QStringLiteral("OBSERVACAO")} +
                                 iguais),
                    &t);
            q.param(QStringLiteral("ID_FORNEC")).setInteger(id);
            for (const QString &col : iguais)
                vincula(q, col, c.campos.value(col));
            // Document and registration are chosen by separate tests. A blank CPF with a 14-digit
            // CNPJ gives the CNPJ and INSC_ESTAD; a filled CPF with an empty CNPJ gives the CPF
            // and IDENTIDADE. If both documents were filled, the CPF would go in together with
            // INSC_ESTAD.
            const QString cpf = c.texto(QStringLiteral("CPF"));
            vincula(q, QStringLiteral("CNPJ"),
                    cpf.trimmed().isEmpty() ? c.texto(QStringLiteral("CNPJ")) : cpf);
            vincula(q, QStringLiteral("INSC_ESTAD"),
                    c.texto(temCatorzeDigitos(c.texto(QStringLiteral("CNPJ")))
                                ? QStringLiteral("INSC_ESTAD")
                                : QStringLiteral("IDENTIDADE")));
            // The observation is passed on as it stands, without the rich-text conversion of the
            // other direction.
            vinculaTextoLongo(q, QStringLiteral("OBSERVACAO"), c.texto(QStringLiteral("OBSERVACAO")));
            q.execute();
        }
        // Written for companies and persons alike, whereas the copy to a customer writes these
        // fields for a person only.
        gravaAdicional(conexao, t, QStringLiteral("TB_FOR_ADICIONAL"), QStringLiteral("ID_FORNEC"), id,
                       c.adicional);
        // The owner column is named ID_FORNECEDOR in this table, but ID_FORNEC in the supplier's
        // other two.
        if (!gravaEnderecos(conexao, t, QStringLiteral("TB_FOR_END_CMPL"), QStringLiteral("ID_FOR_END_CMPL"),
                            QStringLiteral("ID_FORNECEDOR"), id, enderecos))
            return 0;
        t.commit();
        return id;
    } catch (const platform::db::DbError &) {
        return 0;
    }
}

} // namespace tavil::shared
