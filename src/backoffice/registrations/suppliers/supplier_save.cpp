/*
 * Checks a supplier, writes it with its dependent rows in one transaction, and maintains the
 * vehicle list while it is edited. The save does not call the checks, so a caller wanting them
 * runs ValidaCadastroFornecedor before GravaFornecedor. The main row goes first, because the
 * dependent rows carry its key. Failures inside the save are raised as exceptions and end in one
 * general message, and the record in memory is brought up to date only after the commit. Vehicle
 * edits merely set row states, which the save later turns into statements.
 */
#include "backoffice/registrations/suppliers/supplier_save.h"

#include <QRegularExpression>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

constexpr int kAuditoriaCadastro = 11;
const QString kFalhaGravacao = QStringLiteral("Não foi possível gravar os dados.");

// Joins the shared column list with a prefix on each name: an empty prefix gives "NOME,
// NOME_FANTA, ..." and ":" gives ":NOME, :NOME_FANTA, ...". Names and parameters therefore keep
// the same order in the insert.
QString listaColunas(const QString &prefixo, const QString &separador)
{
    QStringList partes;
    for (const QString &c : ColunasFornecedor())
        partes << prefixo + c;
    return partes.join(separador);
}

QString sqlInsercao()
{
    return QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, ") + listaColunas({}, QStringLiteral(", ")) +
           QStringLiteral(", EMPCADASTRO) values (:ID_FORNEC, ") +
           listaColunas(QStringLiteral(":"), QStringLiteral(", ")) + QStringLiteral(", :EMPCADASTRO)");
}

QString sqlAtualizacao()
{
    // EMPCADASTRO is absent here, so an update leaves the company that registered the supplier as
    // it was. The parameter does not exist in this statement and must not be bound for it.
    QStringList partes;
    for (const QString &c : ColunasFornecedor())
        partes << c + QStringLiteral(" = :") + c;
    return QStringLiteral("update TB_FORNECEDOR set ") + partes.join(QStringLiteral(", ")) +
           QStringLiteral(" where ID_FORNEC = :ID_FORNEC");
}

// Matching by supplier creates the additional row if it is missing, as for a supplier loaded
// without one.
const QString kGravaAdicional =
    QStringLiteral("update or insert into TB_FOR_ADICIONAL (ID_FORNEC, ADICIONAL1, ADICIONAL2, ID_ESTRANG) "
                   "values (:ID_FORNEC, :ADICIONAL1, :ADICIONAL2, :ID_ESTRANG) matching (ID_FORNEC)");
// Matched by supplier and plate, so entering a plate the supplier already has updates that row
// instead of adding a second one.
const QString kGravaVeiculo = QStringLiteral(
    "update or insert into TB_VEICULO_CLIENTE_FORNECEDOR (ID, ID_FORNEC, PLA_VEICULO, UF_VEICULO, ANTT, "
    "IDENTIFICACAO) values (:ID, :ID_FORNEC, :PLA_VEICULO, :UF_VEICULO, :ANTT, :IDENTIFICACAO) "
    "matching (ID_FORNEC, PLA_VEICULO)");
const QString kGravaEndereco = QStringLiteral(
    "update or insert into TB_FOR_END_CMPL (ID_FOR_END_CMPL, ID_FORNECEDOR, END_CEP, END_TIPO, END_NUMERO, "
    "END_LOGRAD, END_BAIRRO, END_COMPLE, ID_CIDADE, ID_TIPOEND) values (:ID_FOR_END_CMPL, :ID_FORNECEDOR, "
    ":END_CEP, :END_TIPO, :END_NUMERO, :END_LOGRAD, :END_BAIRRO, :END_COMPLE, :ID_CIDADE, :ID_TIPOEND) "
    "matching (ID_FOR_END_CMPL)");

void texto(Query &q, const QString &nome, const QString &valor)
{
    AtribuiValorCadastro(q, nome, valor);
}

// Turns the 0 that stands for "none selected" in memory into a null, so that no reference to a key
// 0 is stored.
void inteiroOuNulo(Query &q, const QString &nome, int valor)
{
    if (valor == 0)
        q.param(nome).setNull();
    else
        q.param(nome).setInteger(valor);
}

void gravaPrincipal(Connection &conexao, Transaction &t, const TCadastroFornecedor &f, int id)
{
    // `id` comes as a parameter because `f.id` is still 0 for a new supplier until the commit.
    // `f.novo()` picks the statement here and decides on EMPCADASTRO below; the two tests must
    // agree.
    Query q(conexao, f.novo() ? sqlInsercao() : sqlAtualizacao(), &t);
    q.param(QStringLiteral("ID_FORNEC")).setInteger(id);
    for (const QString &c : ColunasFornecedor()) {
        const QVariant v = f.valor(c);
        if (c == QLatin1String("LIMITE")) {
            // Read back from its plain text form, so the amount is bound as a currency and not as
            // text.
            const auto limite = f.moeda(c);
            if (limite)
                q.param(c).setCurrency(*limite);
            else
                q.param(c).setNull();
        } else if (c == QLatin1String("OBSERVACAO")) {
            // An empty note is stored as null rather than as an empty blob.
            if (v.toString().isEmpty())
                q.param(c).setNull();
            else
                q.param(c).setTextBlob(v.toString());
        } else if (c == QLatin1String("NOME") || c == QLatin1String("INSC_ESTAD")) {
            texto(q, c, v.toString().trimmed());
        } else if (c == QLatin1String("ID_CIDADE") || c == QLatin1String("ID_RAMO") ||
                   c == QLatin1String("ID_PAIS")) {
            inteiroOuNulo(q, c, v.toInt());
        } else {
            AtribuiValorCadastro(q, c, v);
        }
    }
    // Only the insert has this parameter.
    if (f.novo())
        texto(q, QStringLiteral("EMPCADASTRO"), f.texto(QStringLiteral("EMPCADASTRO")));
    q.execute();
}

void gravaCodigos(Connection &conexao, Transaction &t, const TCadastroFornecedor &f)
{
    // If the grid was not loaded, the list says nothing about the stored codes, so they are left
    // alone.
    if (!f.codigosAbertos)
        return;
    for (const TCodigoFornecedor &c : f.codigos) {
        const QString codigo = c.codigo.trimmed();
        // Clearing a code in the grid deletes its row. With "A12" loaded, blanks give a delete,
        // "A13" gives an update and "A12" gives no statement. The tax values in `tributos` are not
        // written here.
        if (codigo.isEmpty()) {
            Query q(conexao,
                    QStringLiteral("delete from TB_ESTOQUE_FORNECEDOR where ID_EST_FORNEC = :ID_EST_FORNEC"),
                    &t);
            q.param(QStringLiteral("ID_EST_FORNEC")).setInteger(c.idEstFornec);
            q.execute();
        } else if (c.codigo != c.codigoCarregado) {
            Query q(conexao,
                    QStringLiteral("update TB_ESTOQUE_FORNECEDOR set COD_NO_FORNECEDOR = :COD_NO_FORNECEDOR "
                                   "where ID_EST_FORNEC = :ID_EST_FORNEC"),
                    &t);
            q.param(QStringLiteral("COD_NO_FORNECEDOR")).setString(c.codigo);
            q.param(QStringLiteral("ID_EST_FORNEC")).setInteger(c.idEstFornec);
            q.execute();
        }
    }
}

void gravaVeiculos(Connection &conexao, Transaction &t, const TCadastroFornecedor &f, int id)
{
    for (const TVeiculoFornecedor &v : f.veiculos) {
        if (v.estado == EstadoLinhaFornecedor::Inalterada)
            continue;
        // A row added but never given a plate is not a vehicle.
        if (v.estado == EstadoLinhaFornecedor::Inserida && v.placa.trimmed().isEmpty())
            continue;
        if (v.estado == EstadoLinhaFornecedor::Excluida) {
            // Without a key there is no stored row to delete.
            if (v.id <= 0)
                continue;
            Query q(conexao, QStringLiteral("delete from TB_VEICULO_CLIENTE_FORNECEDOR where ID = :ID"), &t);
            q.param(QStringLiteral("ID")).setInteger(v.id);
            q.execute();
            continue;
        }
        Query q(conexao, kGravaVeiculo, &t);
        q.param(QStringLiteral("ID")).setInteger(v.id);
        q.param(QStringLiteral("ID_FORNEC")).setInteger(id);
        texto(q, QStringLiteral("PLA_VEICULO"), v.placa);
        texto(q, QStringLiteral("UF_VEICULO"), v.uf);
        texto(q, QStringLiteral("ANTT"), v.antt);
        texto(q, QStringLiteral("IDENTIFICACAO"), v.identificacao);
        q.execute();
    }
}

// The billing buffer into the in-memory addresses: replaces (or adds) the type 1 row when its CEP is
// filled, removes it when empty.
std::vector<TEnderecoFornecedor> enderecosAGravar(const TCadastroFornecedor &f)
{
    std::vector<TEnderecoFornecedor> lista;
    // A CEP made only of mask characters has no digits and counts as no billing address.
    bool temCobranca = !shared::ApenasNumeros(f.cobranca.cep).isEmpty();
    for (const TEnderecoFornecedor &e : f.enderecos) {
        if (e.idTipoEnd != 1) {
            lista.push_back(e);
            continue;
        }
        if (!temCobranca)
            continue;
        TEnderecoFornecedor c = f.cobranca;
        // The buffer supplies the contents and the stored row the key, so an edited billing
        // address keeps its identity. For example, a delivery with key 8 and a billing row with
        // key 5 give the delivery 8 unchanged and the buffer under key 5; with an empty CEP only
        // the delivery remains.
        c.idEndCmpl = e.idEndCmpl;
        c.idTipoEnd = 1;
        lista.push_back(c);
        // Any further type 1 row is then dropped by the test above, and the append after the loop
        // is skipped.
        temCobranca = false; // at most one billing row
    }
    if (temCobranca) {
        TEnderecoFornecedor c = f.cobranca;
        // No type 1 row was found, so the buffer goes in as a new address; key 0 makes
        // gravaEnderecos ask for one.
        c.idEndCmpl = 0;
        c.idTipoEnd = 1;
        lista.push_back(c);
    }
    return lista;
}

void gravaEnderecos(Connection &conexao, Transaction &t, const TContextoGravacaoCliente &ctx,
                    std::vector<TEnderecoFornecedor> &enderecos, int id)
{
    // The stored addresses are removed and the list is written anew, so an address taken out of
    // the list disappears without needing a deleted state. Rows that had a key are written back
    // under the same key. This relies on the list being complete: an address missing from it is
    // lost.
    Query apaga(conexao, QStringLiteral("delete from TB_FOR_END_CMPL where ID_FORNECEDOR = :ID_FORNECEDOR"),
                &t);
    apaga.param(QStringLiteral("ID_FORNECEDOR")).setInteger(id);
    apaga.execute();
    for (TEnderecoFornecedor &e : enderecos) {
        if (e.idTipoEnd <= 0)
            continue;
        if (e.idEndCmpl < 1) {
            // The hook in the context takes precedence; without it the shared generator is used.
            const int novo =
                ctx.geraCodigo
                    ? ctx.geraCodigo(conexao, QStringLiteral("GEN_TB_FOR_END_CMPL"))
                    : shared::GeraCodigoCompartilhado(conexao, QStringLiteral("GEN_TB_FOR_END_CMPL"));
            // Throwing here abandons the whole save, including the delete above, as the commit is
            // not reached.
            if (novo < 1)
                throw platform::db::DbError(QStringLiteral("Não foi possível gerar o código do endereço."));
            // Stored in the caller's list, which becomes the record's address list after the
            // commit, so the next save reuses the key.
            e.idEndCmpl = novo;
        }
        Query q(conexao, kGravaEndereco, &t);
        q.param(QStringLiteral("ID_FOR_END_CMPL")).setInteger(e.idEndCmpl);
        q.param(QStringLiteral("ID_FORNECEDOR")).setInteger(id);
        texto(q, QStringLiteral("END_CEP"), e.cep);
        texto(q, QStringLiteral("END_TIPO"), e.tipo);
        texto(q, QStringLiteral("END_NUMERO"), e.numero);
        texto(q, QStringLiteral("END_LOGRAD"), e.logradouro);
        texto(q, QStringLiteral("END_BAIRRO"), e.bairro);
        texto(q, QStringLiteral("END_COMPLE"), e.complemento);
        inteiroOuNulo(q, QStringLiteral("ID_CIDADE"), e.idCidade);
        q.param(QStringLiteral("ID_TIPOEND")).setInteger(e.idTipoEnd);
        q.execute();
    }
}

} // namespace

bool ValidaIEFornecedor(const TCadastroFornecedor &f, const TContextoChecagemCliente &ctx)
{
    // The state comes from the one shown on the form, and the document is reduced to its digits
    // before the check.
    return ValidaInscricaoEstadualCadastro(f.uf, f.texto(QStringLiteral("INSC_ESTAD")),
                                           shared::ApenasNumeros(f.texto(QStringLiteral("CNPJ"))), ctx);
}

// Runs the checks in a fixed order and returns the first failure, with its message, page and the
// control concerned; no value means the record passed. The record is not const because a refused
// rename puts the old name back. `ctx.interacao` is used without a test, so it must be set.
std::optional<FalhaCliente> ValidaCadastroFornecedor(TCadastroFornecedor &f,
                                                     const TContextoChecagemCliente &ctx)
{
    using P = PaginaCliente;
    const QString nome = f.texto(QStringLiteral("NOME")).trimmed();
    if (nome.isEmpty())
        return FalhaCliente{QStringLiteral("Campo Razão Social deve ser preenchido."),
                            MessageKind::Information, P::Cadastro, QStringLiteral("KvDBEditNome")};
    const QString nomeAnterior = f.carregados.value(QStringLiteral("NOME")).toString();
    // A new supplier has no earlier name, so the question concerns existing ones only, and only if
    // they have entries; otherwise the rename passes without asking.
    if (!f.novo() && f.texto(QStringLiteral("NOME")) != nomeAnterior) {
        const bool temLancamentos =
            ctx.temLancamentos ? ctx.temLancamentos(f.id) : shared::FornecedorTemLancamentos(f.id, false);
        if (temLancamentos) {
            const QString pergunta = QStringLiteral("Nome anterior: ") + nomeAnterior + QLatin1Char('\r') +
                                     QStringLiteral("Alterado para: ") + f.texto(QStringLiteral("NOME")) +
                                     QStringLiteral("\r\rOs lançamentos serão atribuídos a este novo nome.\r"
                                                    "Confirma a alteração ?");
            if (!ctx.interacao->pergunta(pergunta, QStringLiteral("Nome do fornecedor alterado"), false)) {
                // The user has already answered, so the failure returned carries no message: it
                // only stops the save.
                f.define(QStringLiteral("NOME"), nomeAnterior);
                return FalhaCliente{};
            }
        }
    }
    const int pais = f.inteiro(QStringLiteral("ID_PAIS"));
    // State and country must agree: "SP" with Brazil passes, "SP" with another country fails, and
    // so does "EX" with Brazil. An empty state counts as not abroad and therefore requires Brazil.
    const bool exterior = f.uf == QLatin1String("EX");
    if (!exterior && pais != kPaisBrasil)
        return FalhaCliente{QStringLiteral("Selecione a UF \"EX\" ou selecione o país Brasil."),
                            MessageKind::Information, P::Cadastro, QStringLiteral("ComboBoxUF")};
    if (exterior && pais == kPaisBrasil)
        return FalhaCliente{QStringLiteral("Selecione uma UF ou selecione outro país."),
                            MessageKind::Information, P::Cadastro, QStringLiteral("ComboBoxUF")};
    // Compared only when there are digits and a Brazilian state to compare with.
    const QString cep = f.texto(QStringLiteral("END_CEP"));
    if (!shared::ApenasNumeros(cep).isEmpty() && !f.uf.trimmed().isEmpty() && !exterior &&
        !shared::CepPertenceUF(cep, f.uf))
        return FalhaCliente{QStringLiteral("Estado incompatível para o CEP: %1.").arg(cep),
                            MessageKind::Warning, P::Cadastro, QStringLiteral("KvDBEditCEP")};
    // A notice only: the checks go on whatever it says.
    if (const QString aviso = AvisoEmailCliente(f.texto(QStringLiteral("EMAIL_CONT")), false);
        !aviso.isEmpty())
        ctx.interacao->informa(aviso, MessageKind::Information);
    const QString documento = f.texto(QStringLiteral("CNPJ")).trimmed();
    // The document is optional; it is validated only when filled.
    if (!documento.isEmpty() && !shared::ValidaCnpjCpf(documento))
        return FalhaCliente{QStringLiteral("CNPJ/CPF incorreto."), MessageKind::Information, P::Cadastro,
                            QStringLiteral("KvDBEditCNPJ")};
    if (!ValidaIEFornecedor(f, ctx))
        return FalhaCliente{QString(), MessageKind::Information, P::Cadastro, QStringLiteral("KvDBEditIE")};
    const QDate primeiraCompra = f.data(QStringLiteral("DT_PRICOMP"));
    // Skipped when the server date is not known. A purchase dated on the server's own day passes.
    if (primeiraCompra.isValid() && ctx.dataServidor.isValid() && primeiraCompra > ctx.dataServidor)
        return FalhaCliente{QStringLiteral("A data da primeira compra não pode ser maior que a atual."),
                            MessageKind::Information, P::Cadastro, QStringLiteral("KvDBEditPrimeiraCompra")};
    const QString idEstrangeiro = f.adicional.value(QStringLiteral("ID_ESTRANG")).toString();
    // Empty is accepted; "1234" is refused and "12345" passes.
    if (!idEstrangeiro.isEmpty() && idEstrangeiro.size() < 5)
        return FalhaCliente{QStringLiteral("ID Estrangeiro deve ter pelo menos 5 dígitos."),
                            MessageKind::Warning, P::Cadastro, QStringLiteral("KvDBEditIdEstrangeiro")};
    return std::nullopt;
}

TResultadoGravacaoCliente GravaFornecedor(TCadastroFornecedor &f, const TContextoGravacaoCliente &ctx)
{
    TResultadoGravacaoCliente r;
    Connection &conexao = shared::ConexaoOuPrincipal(ctx.conexao);
    // Works on a copy, so keys generated during a save that fails do not reach the record.
    std::vector<TEnderecoFornecedor> enderecos = enderecosAGravar(f);
    int id = f.id;
    try {
        Transaction t(conexao);
        if (f.novo()) {
            // The key is obtained before the first insert, since the main row and the dependent
            // rows all carry it.
            id = ctx.geraCodigo
                     ? ctx.geraCodigo(conexao, QStringLiteral("GEN_TB_FORNEC_ID"))
                     : shared::GeraCodigoCompartilhado(conexao, QStringLiteral("GEN_TB_FORNEC_ID"));
            if (id < 1)
                throw platform::db::DbError(QStringLiteral("Não foi possível gerar o código do fornecedor."));
        }
        r.id = id;
        gravaPrincipal(conexao, t, f, id);
        {
            Query q(conexao, kGravaAdicional, &t);
            q.param(QStringLiteral("ID_FORNEC")).setInteger(id);
            for (const char *c : {"ADICIONAL1", "ADICIONAL2", "ID_ESTRANG"})
                AtribuiValorCadastro(q, QLatin1String(c), f.adicional.value(QLatin1String(c)));
            q.execute();
        }
        gravaCodigos(conexao, t, f);
        gravaVeiculos(conexao, t, f, id);
        gravaEnderecos(conexao, t, ctx, enderecos, id);
        const QString nomeAnterior = f.carregados.value(QStringLiteral("NOME")).toString();
        const QString nome = f.texto(QStringLiteral("NOME")).trimmed();
        // The rename is recorded in the same transaction, so the new name is not stored if its
        // audit entry fails. The trimmed name is compared because that is the form gravaPrincipal
        // writes.
        if (!f.novo() && nome != nomeAnterior &&
            !shared::GravaAuditoria(
                conexao, QStringLiteral("Nome fornecedor ") + nomeAnterior + QStringLiteral(" -> ") + nome,
                ctx.build, kAuditoriaCadastro, ctx.idFuncionario, &t))
            throw platform::db::DbError(QStringLiteral("Não foi possível gravar a auditoria."));
        t.commit();
    } catch (const std::exception &e) {
        r.gravou = false;
        r.mensagens << kFalhaGravacao;
        return r;
    }
    // Committed: the record now matches the database.
    r.gravou = true;
    // Set only after the commit: the steps above rely on `f.novo()`, and a new supplier whose save
    // failed stays new and can be saved again.
    f.id = id;
    f.define(QStringLiteral("NOME"), f.texto(QStringLiteral("NOME")).trimmed());
    // The new baseline: a second save without edits finds no renamed supplier to audit.
    f.carregados = f.campos;
    f.enderecos = enderecos;
    // Gives the buffer the stored key of the billing row. When no billing row was written, the
    // buffer stays as it was.
    for (const auto &e : enderecos)
        if (e.idTipoEnd == 1)
            f.cobranca = e;
    std::vector<TVeiculoFornecedor> veiculos;
    for (TVeiculoFornecedor v : f.veiculos) {
        // Deleted rows were kept only so that the save could delete them; now they leave the list.
        if (v.estado == EstadoLinhaFornecedor::Excluida)
            continue;
        v.estado = EstadoLinhaFornecedor::Inalterada;
        veiculos.push_back(v);
    }
    f.veiculos = veiculos;
    std::vector<TCodigoFornecedor> codigos;
    for (TCodigoFornecedor c : f.codigos) {
        // Rows with a blank code leave the grid, matching their deletion in gravaCodigos.
        if (c.codigo.trimmed().isEmpty())
            continue;
        c.codigoCarregado = c.codigo;
        codigos.push_back(c);
    }
    f.codigos = codigos;
    return r;
}

// Compares the state with the CEP and corrects `uf` in place. No value means there was nothing to
// compare or the two agree. On a mismatch the message is returned even if no state is found for
// the CEP, in which case `uf` keeps its value. With "RJ" typed and UfDoCep giving "SP", `uf`
// becomes "SP".
std::optional<QString> ChecaUFDoCEP(QString &uf, const QString &cep)
{
    if (uf.isEmpty() || uf == QLatin1String("EX") || shared::ApenasNumeros(cep).isEmpty() ||
        shared::CepPertenceUF(cep, uf))
        return std::nullopt;
    const QString correta = shared::UfDoCep(cep);
    if (!correta.isEmpty())
        uf = correta;
    return QStringLiteral("Estado errado para o CEP: ") + cep;
}

// Normalizes an edited vehicle and settles its state from the one it had before the edit. On an
// invalid state it returns false with plate and ANTT untouched, though `uf` is already in upper
// case. `mensagem` may be null.
bool ConfirmaVeiculo(TVeiculoFornecedor &v, EstadoLinhaFornecedor estadoAnterior, QString *mensagem)
{
    v.uf = v.uf.toUpper();
    if (!v.uf.isEmpty() && !shared::UfValida(v.uf)) {
        if (mensagem)
            *mensagem = QStringLiteral("UF inválido.");
        return false;
    }
    // Separators are dropped, so "abc-1d23" and "ABC1D23" become the same plate, which matters
    // because the plate is part of the match when saving.
    v.placa = shared::SomenteLetrasNumeros(v.placa.toUpper());
    v.antt = v.antt.toUpper();
    // A loaded row becomes changed, while a new one must stay Inserida: ExcluiVeiculo relies on
    // that to drop it from memory.
    if (estadoAnterior == EstadoLinhaFornecedor::Inalterada)
        v.estado = EstadoLinhaFornecedor::Alterada;
    else
        v.estado = estadoAnterior;
    return true;
}

void ExcluiVeiculo(TCadastroFornecedor &f, size_t indice)
{
    // `indice` is a position in `f.veiculos`, not a row on screen; one out of range is ignored.
    if (indice >= f.veiculos.size())
        return;
    // A row that was never stored can simply go, which shifts the positions after it. A stored one
    // stays, marked, so that the save issues its delete.
    if (f.veiculos[indice].estado == EstadoLinhaFornecedor::Inserida || f.veiculos[indice].id <= 0)
        f.veiculos.erase(f.veiculos.begin() + static_cast<std::ptrdiff_t>(indice));
    else
        f.veiculos[indice].estado = EstadoLinhaFornecedor::Excluida;
}

// Maps rows on screen to positions in `f.veiculos`: with the second of three vehicles deleted it
// gives 0 and 2, so the second visible row is position 2. The result must be computed again after
// ExcluiVeiculo.
std::vector<size_t> VeiculosVisiveis(const TCadastroFornecedor &f)
{
    std::vector<size_t> indices;
    for (size_t i = 0; i < f.veiculos.size(); ++i)
        if (f.veiculos[i].estado != EstadoLinhaFornecedor::Excluida)
            indices.push_back(i);
    return indices;
}

} // namespace tavil::backoffice
