/*
 * Turns one edited customer record into inserts, updates and deletes across the customer tables
 * and reports the outcome. GravaCliente drives it: it settles the key, writes the main row first
 * and then the rows that hang from it, and commits before touching the limit refresh or the
 * cash-back balance. The helpers share the record's ID_CLIENTE column, so the key must be in
 * campos before any of them runs. Columns travel by name: a statement's parameter names decide
 * which values are taken from the record, and special cases are bound again afterwards. Errors
 * travel as exceptions up to GravaCliente, which turns them into messages.
 */
#include "backoffice/registrations/customers/customer_writer.h"

#include <stdexcept>

#include "backoffice/registrations/customers/customer_checks.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

constexpr int kAuditoriaCadastro = 11;

// Parameters carry the column names because atribuiColunas looks each one up by name. STATUS is
// not in this list, so the status in the record does not reach the row on an insert; EMPCADASTRO
// is here and not in the update, so later saves leave the registering store as it was.
const QString kInsereCliente = QStringLiteral(
    "insert into TB_CLIENTE (ID_CLIENTE, ID_CONVENIO, NOME, END_CEP, END_TIPO, END_NUMERO, END_LOGRAD, "
    "END_BAIRRO, END_COMPLE, CONTATO, LIMITE, DDD_RESID, FONE_RESID, DDD_COMER, FONE_COMER, DDD_CELUL, "
    "FONE_CELUL, DDD_FAX, FONE_FAX, EMAIL_CONT, EMAIL_ADIC, EMAIL_NFE, ID_CIDADE, ID_FUNCIONARIO, ID_PAIS, "
    "OBSERVACAO, DT_CADASTRO, ID_TIPO, MENSAGEM, DT_PRICOMP, ID_RAMO, DT_MELHOR_VENCTO, EMPCADASTRO, "
    "PERFIL_DE_RISCO, DT_CONSULTA_RECEITA, ID_TAB_PRECO, ID_CASHBACK) values (:ID_CLIENTE, :ID_CONVENIO, "
    ":NOME, :END_CEP, :END_TIPO, :END_NUMERO, :END_LOGRAD, :END_BAIRRO, :END_COMPLE, :CONTATO, :LIMITE, "
    ":DDD_RESID, :FONE_RESID, :DDD_COMER, :FONE_COMER, :DDD_CELUL, :FONE_CELUL, :DDD_FAX, :FONE_FAX, "
    ":EMAIL_CONT, :EMAIL_ADIC, :EMAIL_NFE, :ID_CIDADE, :ID_FUNCIONARIO, :ID_PAIS, :OBSERVACAO, :DT_CADASTRO, "
    ":ID_TIPO, :MENSAGEM, :DT_PRICOMP, :ID_RAMO, :DT_MELHOR_VENCTO, :EMPCADASTRO, :PERFIL_DE_RISCO, "
    ":DT_CONSULTA_RECEITA, :ID_TAB_PRECO, :ID_CASHBACK)");

const QString kAtualizaCliente = QStringLiteral(
    "update TB_CLIENTE set ID_CONVENIO = :ID_CONVENIO, NOME = :NOME, END_CEP = :END_CEP, END_TIPO = "
    ":END_TIPO, "
    "END_NUMERO = :END_NUMERO, END_LOGRAD = :END_LOGRAD, END_BAIRRO = :END_BAIRRO, END_COMPLE = :END_COMPLE, "
    "CONTATO = :CONTATO, LIMITE = :LIMITE, DDD_RESID = :DDD_RESID, FONE_RESID = :FONE_RESID, "
    "DDD_COMER = :DDD_COMER, FONE_COMER = :FONE_COMER, DDD_CELUL = :DDD_CELUL, FONE_CELUL = :FONE_CELUL, "
    "DDD_FAX = :DDD_FAX, FONE_FAX = :FONE_FAX, EMAIL_CONT = :EMAIL_CONT, EMAIL_ADIC = :EMAIL_ADIC, "
    "EMAIL_NFE = :EMAIL_NFE, ID_CIDADE = :ID_CIDADE, ID_FUNCIONARIO = :ID_FUNCIONARIO, ID_PAIS = :ID_PAIS, "
    "OBSERVACAO = :OBSERVACAO, DT_CADASTRO = :DT_CADASTRO, ID_TIPO = :ID_TIPO, MENSAGEM = :MENSAGEM, "
    "STATUS = :STATUS, DT_PRICOMP = :DT_PRICOMP, ID_RAMO = :ID_RAMO, DT_MELHOR_VENCTO = :DT_MELHOR_VENCTO, "
    "PERFIL_DE_RISCO = :PERFIL_DE_RISCO, DT_CONSULTA_RECEITA = :DT_CONSULTA_RECEITA, "
    "ID_TAB_PRECO = :ID_TAB_PRECO, ID_CASHBACK = :ID_CASHBACK where ID_CLIENTE = :ID_CLIENTE");

// With "matching (ID_CLIENTE)" a customer has its row replaced when there is one and created
// otherwise, so the same statement serves new customers, edited ones and those that change from
// legal to natural person.
const QString kGravaPF = QStringLiteral(
    "update or insert into TB_CLI_PF (ID_CLIENTE, CPF, IDENTIDADE, NOME_PAI, NOME_MAE, PROFISSAO, DT_NASCTO, "
    "RENDA, LOCAL_TRAB, DATA_ADM, NATUR, FOTO) values (:ID_CLIENTE, :CPF, :IDENTIDADE, :NOME_PAI, :NOME_MAE, "
    ":PROFISSAO, :DT_NASCTO, :RENDA, :LOCAL_TRAB, :DATA_ADM, :NATUR, :FOTO) matching (ID_CLIENTE)");

const QString kGravaPJ = QStringLiteral(
    "update or insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, NOME_FANTA, INSC_ESTAD, INSC_MUNIC, SOC_GERENTE, "
    "IND_IE_DEST, INSC_SUFRAMA, FOTO, DT_ABERTURA) values (:ID_CLIENTE, :CNPJ, :NOME_FANTA, :INSC_ESTAD, "
    ":INSC_MUNIC, :SOC_GERENTE, :IND_IE_DEST, :INSC_SUFRAMA, :FOTO, :DT_ABERTURA) matching (ID_CLIENTE)");

// Matched by the address's own key, not by the customer, since one customer may have several
// addresses. A freshly generated key therefore inserts and a recorded one updates.
const QString kGravaEndereco = QStringLiteral(
    "update or insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, END_CEP, END_TIPO, END_NUMERO, "
    "END_LOGRAD, END_BAIRRO, END_COMPLE, ID_CIDADE, ID_TIPOEND) values (:ID_CLI_END_CMPL, :ID_CLIENTE, "
    ":END_CEP, :END_TIPO, :END_NUMERO, :END_LOGRAD, :END_BAIRRO, :END_COMPLE, :ID_CIDADE, :ID_TIPOEND) "
    "matching (ID_CLI_END_CMPL)");

// A failure of the main row: its own text is shown before the general message.
class FalhaLinhaPrincipal : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace

namespace {

void atribui(Query &q, const QString &nome, const QVariant &valor)
{
    AtribuiValorCadastro(q, nome, valor);
}

// Fills every parameter the statement has, so adding a column to the SQL is enough to have it
// saved if fonte holds that name. Names in fonte must be upper case; one that is missing yields an
// invalid QVariant.
void atribuiColunas(Query &q, const TCadastroCliente &c, const QVariantMap &fonte)
{
    for (const QString &nome : q.paramNames()) {
        if (nome.compare(QLatin1String("ID_CLIENTE"), Qt::CaseInsensitive) == 0)
            continue;
        atribui(q, nome, fonte.value(nome.toUpper()));
    }
    // The key is read from campos and not from fonte, because fonte may be a map without it, such
    // as the additional fields.
    q.param(QStringLiteral("ID_CLIENTE")).setInteger(c.inteiro(QStringLiteral("ID_CLIENTE")));
}

// Runs after atribuiColunas to replace the plain text of the map with a currency value. An absent
// amount is stored as null, which stays distinct from a limit or income of zero.
void atribuiMoeda(Query &q, const QString &nome, std::optional<Currency> valor)
{
    if (valor)
        q.param(nome).setCurrency(*valor);
    else
        q.param(nome).setNull();
}

// Replaces what atribuiColunas bound for a reference to another table. Since inteiro gives 0 for a
// null column, both null and 0 become null, while 3 is stored as 3; a 0 would otherwise be written
// as if it were a key.
void atribuiChaveOpcional(Query &q, const TCadastroCliente &c, const QString &nome)
{
    const int valor = c.inteiro(nome);
    if (valor < 1)
        q.param(nome).setNull();
    else
        q.param(nome).setInteger(valor);
}

// Works on its own copy, so the text in the record keeps its line breaks. Nothing takes the place
// of the break: "A\nB" becomes "AB".
QString semQuebras(QString texto)
{
    return texto.remove(QLatin1Char('\n'));
}

// For statements whose single parameter is called ID. They run inside t, so the deletes made
// through it are undone with the rest of the save.
void executa(Connection &conexao, Transaction &t, const QString &sql, int id)
{
    Query q(conexao, sql, &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

QString cnpjDaLoja(Connection &conexao, Transaction &t)
{
    Query q(conexao, QStringLiteral("select first 1 CNPJ from V_EMITENTE"), &t);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// Writes TB_CLIENTE, on which the other rows depend through ID_CLIENTE. The clean-up is done on a
// copy of campos, so a failed save leaves the record as typed.
void gravaPrincipal(Connection &conexao, Transaction &t, TCadastroCliente &c, bool novo)
{
    QVariantMap valores = c.campos;
    valores.insert(QStringLiteral("NOME"), c.texto(QStringLiteral("NOME")).trimmed());
    for (const char *coluna : {"END_NUMERO", "END_LOGRAD", "END_BAIRRO", "END_COMPLE"})
        valores.insert(QLatin1String(coluna), semQuebras(c.texto(QLatin1String(coluna))));
    // Anything other than exactly "S", null included, is stored as "N", so the column holds one of
    // two values.
    const QString perfil = c.texto(QStringLiteral("PERFIL_DE_RISCO")) == QLatin1String("S")
                               ? QStringLiteral("S")
                               : QStringLiteral("N");
    valores.insert(QStringLiteral("PERFIL_DE_RISCO"), perfil);
    if (c.texto(QStringLiteral("STATUS")).trimmed().isEmpty())
        valores.insert(QStringLiteral("STATUS"), QStringLiteral("A"));
    Query q(conexao, novo ? kInsereCliente : kAtualizaCliente, &t);
    // The generic binding comes first because it covers all parameters; the limit, the notes and
    // the optional keys below then overwrite their own. In the opposite order the raw map values
    // would win.
    atribuiColunas(q, c, valores);
    atribuiMoeda(q, QStringLiteral("LIMITE"), c.moeda(QStringLiteral("LIMITE")));
    const QString obs = c.texto(QStringLiteral("OBSERVACAO"));
    if (obs.isEmpty())
        q.param(QStringLiteral("OBSERVACAO")).setNull();
    else
        q.param(QStringLiteral("OBSERVACAO")).setTextBlob(obs);
    // The four optional links. Other keys, such as ID_CIDADE or ID_RAMO, keep the value
    // atribuiColunas gave them.
    for (const char *chave : {"ID_CONVENIO", "ID_TIPO", "ID_TAB_PRECO", "ID_CASHBACK"})
        atribuiChaveOpcional(q, c, QLatin1String(chave));
    try {
        q.execute();
    } catch (const std::exception &erro) {
        // Only the execution is wrapped, so GravaCliente can show the database's own text for this
        // row. A failure while binding, or in any other table, yields just the general message.
        throw FalhaLinhaPrincipal(erro.what());
    }
}

// Keeps the customer on one side, natural or legal person, by writing the rows of the kind it now
// has and deleting those of the other. GravaComoPessoaFisica decides: 11 digits or none with state
// "SP" goes to TB_CLI_PF, while 14 digits, or any document with state "EX", goes to TB_CLI_PJ.
void gravaPessoa(Connection &conexao, Transaction &t, TCadastroCliente &c)
{
    const int id = c.inteiro(QStringLiteral("ID_CLIENTE"));
    if (GravaComoPessoaFisica(c)) {
        Query pf(conexao, kGravaPF, &t);
        atribuiColunas(pf, c, c.campos);
        // The document and the photo live in their own members of the record, so they replace
        // whatever campos holds under these names.
        atribui(pf, QStringLiteral("CPF"), c.documento);
        atribuiMoeda(pf, QStringLiteral("RENDA"), c.moeda(QStringLiteral("RENDA")));
        atribui(pf, QStringLiteral("FOTO"), c.foto);
        pf.execute();

        // Looks inside the same transaction whether the row exists, to choose between the update
        // and the insert. Both statements use the same parameter names, so one binding call serves
        // either.
        Query existe(conexao,
                     QStringLiteral("select ID_CLIENTE from TB_CLI_PF_ADICIONAIS where ID_CLIENTE = :ID"),
                     &t);
        existe.param(QStringLiteral("ID")).setInteger(id);
        existe.open();
        const bool temLinha = !existe.eof();
        existe.close();
        Query ad(
            conexao,
            temLinha
                ? QStringLiteral("update TB_CLI_PF_ADICIONAIS set NOME_CONJU = :NOME_CONJU, NASC_CONJU = "
                                 ":NASC_CONJU, CPF_CONJU = :CPF_CONJU, NUM_DEPEN = :NUM_DEPEN, CASA_PROPR = "
                                 ":CASA_PROPR, CASA_FINAN = :CASA_FINAN where ID_CLIENTE = :ID_CLIENTE")
                : QStringLiteral("insert into TB_CLI_PF_ADICIONAIS (ID_CLIENTE, NOME_CONJU, NASC_CONJU, "
                                 "CPF_CONJU, NUM_DEPEN, CASA_PROPR, CASA_FINAN) values (:ID_CLIENTE, "
                                 ":NOME_CONJU, :NASC_CONJU, :CPF_CONJU, :NUM_DEPEN, :CASA_PROPR, "
                                 ":CASA_FINAN)"),
            &t);
        atribuiColunas(ad, c, c.campos);
        ad.execute();
        executa(conexao, t, QStringLiteral("delete from TB_CLI_PJ where ID_CLIENTE = :ID"), id);
        return;
    }
    Query pj(conexao, kGravaPJ, &t);
    atribuiColunas(pj, c, c.campos);
    // A foreign customer without a document keeps an empty CNPJ (not null) in its row.
    pj.param(QStringLiteral("CNPJ")).setString(c.documento);
    atribui(pj, QStringLiteral("FOTO"), c.foto);
    pj.execute();
    executa(conexao, t, QStringLiteral("delete from TB_CLI_PF_ADICIONAIS where ID_CLIENTE = :ID"), id);
    // The natural-person row is removed when the customer may have had one: the loaded document
    // had 11 digits, or none, or the current one is blank. Going from 11 digits to 14 deletes it;
    // going from one 14-digit document to another skips the delete. A new customer has no loaded
    // document, so the delete runs and finds nothing.
    const qsizetype anterior = shared::ApenasNumeros(c.documentoCarregado).size();
    if (anterior == 0 || anterior == 11 || c.documento.trimmed().isEmpty())
        executa(conexao, t, QStringLiteral("delete from TB_CLI_PF where ID_CLIENTE = :ID"), id);
}

void gravaAdicional(Connection &conexao, Transaction &t, TCadastroCliente &c)
{
    // Untouched and deleted states write nothing here.
    if (c.estadoAdicional != EstadoLinhaCliente::Inserida &&
        c.estadoAdicional != EstadoLinhaCliente::Alterada)
        return;
    // An edited row that is not in the table yet (another station removed it) is inserted.
    Query q(conexao,
            QStringLiteral(
                "update or insert into TB_CLI_ADICIONAL (ID_CLIENTE, ADICIONAL1, ADICIONAL2, ID_ESTRANG) "
                "values (:ID_CLIENTE, :ADICIONAL1, :ADICIONAL2, :ID_ESTRANG) matching (ID_CLIENTE)"),
            &t);
    atribuiColunas(q, c, c.adicional);
    q.execute();
}

// References are replaced as a whole instead of compared: the stored ones are deleted and the
// current list is inserted. With three loaded and one blanked out, two rows remain. A new customer
// has none stored, so the delete is skipped.
void gravaReferencias(Connection &conexao, Transaction &t, TCadastroCliente &c, bool novo)
{
    const int id = c.inteiro(QStringLiteral("ID_CLIENTE"));
    if (!novo)
        executa(conexao, t, QStringLiteral("delete from TB_CLI_REFERENCIA where ID_CLIENTE = :ID"), id);
    for (const TReferenciaCliente &r : c.referencias) {
        if (r.vazia())
            continue;
        Query q(conexao,
                QStringLiteral("insert into TB_CLI_REFERENCIA (ID_CLIENTE, REFERENCIA, DDD_REFER, FONE) "
                               "values (:ID_CLIENTE, :REFERENCIA, :DDD_REFER, :FONE)"),
                &t);
        q.param(QStringLiteral("ID_CLIENTE")).setInteger(id);
        atribui(q, QStringLiteral("REFERENCIA"), r.referencia);
        atribui(q, QStringLiteral("DDD_REFER"), r.ddd);
        atribui(q, QStringLiteral("FONE"), r.fone);
        q.execute();
    }
}

// Returns the key used, so that GravaCliente can put it in the record after the commit. The type
// comes from the address itself, which is why the caller sets it for billing.
int gravaEndereco(Connection &conexao, Transaction &t, const TContextoGravacaoCliente &ctx, int idCliente,
                  const TEnderecoCliente &e)
{
    int id = e.idEndCmpl;
    if (id < 1)
        id = ctx.geraCodigo(conexao, QStringLiteral("GEN_TB_CLI_END_CMPL"));
    // A generator that gives no positive key stops the whole save, as the exception also undoes
    // the rows already written.
    if (id < 1)
        throw std::runtime_error("chave do endereço não gerada");
    Query q(conexao, kGravaEndereco, &t);
    q.param(QStringLiteral("ID_CLI_END_CMPL")).setInteger(id);
    q.param(QStringLiteral("ID_CLIENTE")).setInteger(idCliente);
    atribui(q, QStringLiteral("END_CEP"), e.cep);
    atribui(q, QStringLiteral("END_TIPO"), e.tipo);
    atribui(q, QStringLiteral("END_NUMERO"), e.numero);
    atribui(q, QStringLiteral("END_LOGRAD"), e.logradouro);
    atribui(q, QStringLiteral("END_BAIRRO"), e.bairro);
    atribui(q, QStringLiteral("END_COMPLE"), e.complemento);
    if (e.idCidade > 0)
        q.param(QStringLiteral("ID_CIDADE")).setInteger(e.idCidade);
    q.param(QStringLiteral("ID_TIPOEND")).setInteger(e.idTipoEnd);
    q.execute();
    return id;
}

// Called after the save's transaction has ended and given none of its own. The procedure's rows
// are not read; a failure is swallowed so it cannot change the result of the save.
void atualizaLimiteMultiEmpresa(Connection &conexao, int id)
{
    try {
        Query q(conexao, QStringLiteral("select * from SP_MULTI_ATU_LIMITE(:CLIENTE)"));
        q.param(QStringLiteral("CLIENTE")).setInteger(id);
        q.open();
        q.close();
    } catch (const std::exception &) {
        // The multi-company limit refresh never reports errors.
    }
}

// Gives 0 when the programme has no row.
int fatorDoPrograma(Connection &conexao, int idCashback)
{
    Query q(conexao, QStringLiteral("select FATOR from TB_CASHBACK where ID_CASHBACK = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCashback);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

} // namespace

TResultadoGravacaoCliente GravaCliente(TCadastroCliente &c, const TContextoGravacaoCliente &contexto)
{
    // A copy, so the default generator can be filled in without changing the caller's context.
    TContextoGravacaoCliente ctx = contexto;
    if (!ctx.geraCodigo)
        ctx.geraCodigo = [](Connection &cx, const QString &g) {
            return shared::GeraCodigoCompartilhado(cx, g);
        };
    Connection &conexao = shared::ConexaoOuPrincipal(ctx.conexao);
    TResultadoGravacaoCliente r;
    // Taken once, before ID_CLIENTE is set. It depends on c.id, which this function does not
    // change, so a new customer whose save failed is still new on the next try; the caller finds
    // the key in the result.
    const bool novo = c.novo();
    const QString nomeAnterior = c.carregados.value(QStringLiteral("NOME")).toString();
    const bool nomeAlterado = !novo && c.texto(QStringLiteral("NOME")).trimmed() != nomeAnterior;
    const bool vendedorAlterado = !novo && VendedorAlterado(c);
    std::vector<int> idsEntregas;
    int idCobranca = 0;
    try {
        Transaction t(conexao);
        try {
            if (novo) {
                const int id = ctx.geraCodigo(conexao, QStringLiteral("GEN_TB_CLIENTE_ID"));
                if (id < 1)
                    throw std::runtime_error("chave do cliente não gerada");
                // Must come before the first helper, as all of them read the key from campos.
                c.define(QStringLiteral("ID_CLIENTE"), id);
                c.define(QStringLiteral("EMPCADASTRO"), cnpjDaLoja(conexao, t));
            } else {
                c.define(QStringLiteral("ID_CLIENTE"), c.id);
            }
            r.id = c.inteiro(QStringLiteral("ID_CLIENTE"));
            gravaPrincipal(conexao, t, c, novo);
            gravaPessoa(conexao, t, c);
            gravaAdicional(conexao, t, c);
            gravaReferencias(conexao, t, c, novo);
            // The CEP alone decides whether a billing address is written. The type is forced to 1
            // on a copy, leaving the record's own address as it is.
            if (!c.cobranca.cep.trimmed().isEmpty()) {
                TEnderecoCliente cobranca = c.cobranca;
                cobranca.idTipoEnd = 1;
                idCobranca = gravaEndereco(conexao, t, ctx, r.id, cobranca);
            }
            for (const TEnderecoCliente &e : c.entregas)
                idsEntregas.push_back(gravaEndereco(conexao, t, ctx, r.id, e));
            // The audit rows share the transaction, and a false return is turned into an
            // exception: a rename or a change of salesman is not stored without its trace. A
            // rename from A to B is recorded as "Nome cliente A -> B".
            if (nomeAlterado && !shared::GravaAuditoria(conexao,
                                                        QStringLiteral("Nome cliente ") + nomeAnterior +
                                                            QStringLiteral(" -> ") +
                                                            c.texto(QStringLiteral("NOME")).trimmed(),
                                                        ctx.build, kAuditoriaCadastro, ctx.idFuncionario, &t))
                throw std::runtime_error("auditoria");
            if (vendedorAlterado &&
                !shared::GravaAuditoria(conexao,
                                        QStringLiteral("Vendedor %1 -> %2")
                                            .arg(c.carregados.value(QStringLiteral("ID_FUNCIONARIO")).toInt())
                                            .arg(c.inteiro(QStringLiteral("ID_FUNCIONARIO"))),
                                        ctx.build, kAuditoriaCadastro, ctx.idFuncionario, &t))
                throw std::runtime_error("auditoria");
            // Last step before the commit, when the customer's rows exist for the callback's rows
            // to refer to. An exception thrown by it cancels the customer too.
            if (ctx.gravaJunto)
                ctx.gravaJunto(conexao, t, r.id);
            t.commit();
            // Set only after the commit returns, so a commit that throws counts as not saved.
            r.gravou = true;
        } catch (const FalhaLinhaPrincipal &erro) {
            // The specific text is added first and the exception goes on to the outer handler,
            // which appends the general message. Leaving the outer block is also what ends the
            // transaction object.
            r.mensagens << QString::fromUtf8(erro.what());
            throw;
        }
    } catch (const std::exception &) {
        // The transaction went back; the record keeps what was typed.
        r.mensagens << QStringLiteral("Não foi possível gravar os dados.");
    }
    // Runs after a failed save as well, with the key that was tried or 0.
    atualizaLimiteMultiEmpresa(conexao, r.id);
    if (!r.gravou)
        return r;

    // The record now matches the stored rows.
    c.cobranca.idEndCmpl = idCobranca;
    // idsEntregas was filled in the order of entregas, so the same index refers to the same
    // address. Without these keys the next save would see 0, generate new ones and insert the
    // addresses a second time.
    for (size_t i = 0; i < idsEntregas.size() && i < c.entregas.size(); ++i)
        c.entregas[i].idEndCmpl = idsEntregas[i];
    const int cashbackAnterior = c.carregados.value(QStringLiteral("ID_CASHBACK")).toInt();
    const int cashbackNovo = c.inteiro(QStringLiteral("ID_CASHBACK"));
    // Only a move between two programmes converts: 3 to 5 does, while 0 to 5, 5 to 0 and 5 to 5 do
    // not. A new customer has nothing loaded, so its former programme is 0. This happens after the
    // commit, so an exception from here reaches the caller with the customer already stored.
    if (cashbackAnterior > 0 && cashbackNovo > 0 && cashbackAnterior != cashbackNovo) {
        const int fator = fatorDoPrograma(conexao, cashbackNovo);
        if (ctx.converteCashback) {
            ctx.converteCashback(r.id, cashbackNovo, fator, cashbackAnterior);
        } else {
            shared::TCashbackCliGravacao conversao(&conexao);
            conversao.id_cliente = r.id;
            conversao.id_cashback = cashbackNovo;
            conversao.ConverterSaldo(static_cast<shared::TOper_Cashback>(fator), cashbackAnterior);
        }
        r.cashbackConvertido = true;
    }
    return r;
}

// GravaCliente writes addresses but deletes none, so taking one out of entregas is not enough to
// remove its row. This runs outside the save's transaction, and a later failed save does not bring
// the row back.
void ExcluiEnderecoComplementar(Connection &conexao, int idEndCmpl)
{
    Query q(conexao, QStringLiteral("delete from TB_CLI_END_CMPL where ID_CLI_END_CMPL = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idEndCmpl);
    q.execute();
}

} // namespace tavil::backoffice
