/*
 * Loads an employee with roles, commissions and SPC settings into one DadosFuncionario, validates
 * it and writes it back. CarregaFuncionario remembers the loaded name so that RenomeLimpaSenha can
 * tell a rename, and GravaFuncionario takes the decision about the password as its `limpaSenha`
 * argument. The save does not validate, so ValidaFuncionario has to run before it. One column list
 * serves both the select and the save, and the dependent lists are replaced by deleting and
 * reinserting inside the same transaction. The `spcVisivel` flag decides whether the SPC data
 * comes from the record or stays as stored.
 */
#include "backoffice/registrations/staff/funcionario.h"

#include "backoffice/registrations/staff/senhas_usuario.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

using platform::db::Query;

// Blank text, spaces included, is stored as null. Any other value is bound untrimmed, so callers
// that want it trimmed do it themselves.
void texto(Query &q, const char *nome, const QString &valor)
{
    if (valor.trimmed().isEmpty())
        q.param(QString::fromLatin1(nome)).setNull();
    else
        q.param(QString::fromLatin1(nome)).setString(valor);
}

// Zero stands for "none chosen" and becomes null, the reverse of the reading in
// CarregaFuncionario, which turns null into 0.
void inteiro(Query &q, const char *nome, int valor)
{
    if (valor == 0)
        q.param(QString::fromLatin1(nome)).setNull();
    else
        q.param(QString::fromLatin1(nome)).setInteger(valor);
}

// The date is passed on unchecked, even an invalid QDate.
void data(Query &q, const char *nome, const QDate &valor)
{
    q.param(QString::fromLatin1(nome)).setDate(valor);
}

// The statement must name its parameter ID_FUNCIONARIO, and its other parameters must be bound
// beforehand because it runs at once.
void executa(Query &q, int id)
{
    q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(id);
    q.execute();
}

// The separator must be exactly a comma and one space, also where two literals meet, since
// GravaFuncionario derives the parameter names by replacing it. A column added here also needs a
// bind there, and a read in CarregaFuncionario to survive a load and save. SENHA is not in the
// list, so an ordinary save leaves it untouched.
const QString kColunasFuncionario = QStringLiteral(
    "ID_FUNCIONARIO, ID_CIDADE, N_REGISTRO, CPF, NOME, RG, END_CEP, END_TIPO, END_LOGRAD, END_NUMERO, "
    "END_COMPLE, END_BAIRRO, DDD, FONE, CELULAR, EMAIL, SALARIO, EXTRA, DATA_NASCT, DATA_ADMIS, DATA_DEMIS, "
    "RAMAL, STATUS, ID_SETOR, ID_CARGO, FOTO, PIS, APELIDO, OBSERVACAO, SPC_USUARIO, SPC_SENHA, "
    "LOGIN_CENTRAL, DDD_EMPRESARIAL, FONE_EMPRESARIAL");

} // namespace

// An id of 0 or less skips everything but the commission types, which gives a new employee a list
// to fill in. `uf` and `spcVisivel` are not set here although validation and saving depend on
// them, so the caller has to supply them.
DadosFuncionario CarregaFuncionario(platform::db::Connection &conexao, int idFuncionario)
{
    DadosFuncionario d;
    if (idFuncionario > 0) {
        Query q(conexao, QStringLiteral("select ") + kColunasFuncionario +
                             QStringLiteral(" from TB_FUNCIONARIO where ID_FUNCIONARIO = :ID"));
        q.param(QStringLiteral("ID")).setInteger(idFuncionario);
        q.open();
        if (!q.eof()) {
            auto s = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
            auto i = [&q](const char *c) {
                const auto f = q.field(QString::fromLatin1(c));
                return f.isNull() ? 0 : f.asInteger();
            };
            d.idFuncionario = idFuncionario;
            d.idCidade = i("ID_CIDADE");
            d.nRegistro = s("N_REGISTRO");
            d.cpf = s("CPF");
            d.nome = s("NOME");
            // Kept apart from `nome`, which may be edited, as the reference for RenomeLimpaSenha.
            d.nomeCarregado = d.nome;
            d.rg = s("RG");
            d.cep = s("END_CEP");
            d.endTipo = s("END_TIPO");
            d.endLogradouro = s("END_LOGRAD");
            d.endNumero = s("END_NUMERO");
            d.endComplemento = s("END_COMPLE");
            d.endBairro = s("END_BAIRRO");
            d.ddd = s("DDD");
            d.fone = s("FONE");
            d.celular = s("CELULAR");
            d.email = s("EMAIL");
            d.salario = q.field(QStringLiteral("SALARIO")).asCurrency();
            d.extra = q.field(QStringLiteral("EXTRA")).asCurrency();
            d.dataNascimento = q.field(QStringLiteral("DATA_NASCT")).asDate();
            d.dataAdmissao = q.field(QStringLiteral("DATA_ADMIS")).asDate();
            d.dataDemissao = q.field(QStringLiteral("DATA_DEMIS")).asDate();
            d.ramal = s("RAMAL");
            d.status = s("STATUS");
            d.idSetor = i("ID_SETOR");
            d.idCargo = i("ID_CARGO");
            d.foto = q.field(QStringLiteral("FOTO")).asBytes();
            d.pis = s("PIS");
            d.apelido = s("APELIDO");
            d.observacao = q.field(QStringLiteral("OBSERVACAO")).asString();
            d.spcUsuario = s("SPC_USUARIO");
            // The stored form is converted for editing here; GravaFuncionario passes it through
            // ProtegeSegredo on the way back.
            d.spcSenha = shared::LeSenhaParametro(s("SPC_SENHA"));
            d.loginCentral = s("LOGIN_CENTRAL");
            d.dddEmpresarial = s("DDD_EMPRESARIAL");
            d.foneEmpresarial = s("FONE_EMPRESARIAL");
        }
        Query papeis(conexao,
                     QStringLiteral("select ID_PAPEL from TB_FUNC_PAPEL where ID_FUNCIONARIO = :ID"));
        papeis.param(QStringLiteral("ID")).setInteger(idFuncionario);
        papeis.open();
        for (; !papeis.eof(); papeis.next())
            d.papeis.append(papeis.field(0).asInteger());
        Query consultas(conexao, QStringLiteral("select ID_CAD_CONSULTA from TB_FUNC_CONSULTA_SPC where "
                                                "ID_FUNCIONARIO = :ID"));
        consultas.param(QStringLiteral("ID")).setInteger(idFuncionario);
        consultas.open();
        for (; !consultas.eof(); consultas.next())
            d.consultasSpc.append(consultas.field(0).asInteger());
        // Only an exact "S" counts as yes; any other stored value reads as false.
        d.spcPermiteReconsulta = shared::LeParametro(conexao, QStringLiteral("SPC_PERMITE_RECONSULTA_SPC"),
                                                     idFuncionario) == QLatin1String("S");
    }
    // The employee condition sits in the join and not in a where clause, so types without a
    // percentage for this employee still come back. With three types and one percentage stored,
    // the list has three entries; a where clause would leave one.
    Query comissoes(conexao, QStringLiteral("select T.ID_COMISSAO, T.DESCRICAO, C.POR_COMISSAO from "
                                            "TB_FUNC_COM_TIPO_SIS T left join TB_FUNC_COMISSAO C on "
                                            "C.ID_COMISSAO = T.ID_COMISSAO and C.ID_FUNCIONARIO = :ID "
                                            "order by T.ID_COMISSAO"));
    comissoes.param(QStringLiteral("ID")).setInteger(idFuncionario);
    comissoes.open();
    for (; !comissoes.eof(); comissoes.next())
        d.comissoes.append({comissoes.field(0).asInteger(), comissoes.field(1).asString().trimmed(),
                            comissoes.field(2).asCurrency()});
    return d;
}

// Only a CPF with 11 digits gets the mask. Something shorter such as "123.456" comes back trimmed
// but otherwise as typed, so nothing entered is lost.
QString CpfFormatado(const QString &cpf)
{
    const QString digitos = shared::ApenasNumeros(cpf);
    return digitos.size() == 11 ? shared::FormataCnpjCpf(digitos) : cpf.trimmed();
}

// Stops at the first failure and answers its message with the name of the field concerned; an
// empty result means that all checks passed.
FalhaFuncionario ValidaFuncionario(platform::db::Connection &conexao, const DadosFuncionario &dados)
{
    const QString nome = dados.nome.trimmed();
    if (nome.isEmpty())
        return {QStringLiteral("Campo Nome deve ser preenchido."), QStringLiteral("NOME")};
    // Compared in upper case, so "Supervisor" and "supervisor" are refused alike.
    if (nome.toUpper() == QLatin1String("SUPERVISOR"))
        return {QStringLiteral("Nome \"supervisor\" é reservado ao usuário principal do sistema."),
                QStringLiteral("NOME")};
    if (!shared::ValidaValorUnico(&conexao, QStringLiteral("TB_FUNCIONARIO"), QStringLiteral("NOME"), nome,
                                  QString::number(dados.idFuncionario), QStringLiteral("ID_FUNCIONARIO")))
        return {QStringLiteral("Nome de funcionário já existente."), QStringLiteral("NOME")};
    // An empty CPF is accepted, but text without digits is not: "abc" leaves 0 digits instead of
    // 11. The length test also keeps a 14-digit CNPJ out of this field.
    const QString cpf = shared::ApenasNumeros(dados.cpf);
    if (!dados.cpf.trimmed().isEmpty() && (cpf.size() != 11 || !shared::ValidaCnpjCpf(cpf)))
        return {QStringLiteral("CPF inválido."), QStringLiteral("CPF")};
    // Required even without a CEP, and tested first because the CEP check below compares against
    // it.
    if (dados.uf.trimmed().isEmpty())
        return {QStringLiteral("Campo UF deve ser selecionado."), QStringLiteral("UF")};
    // A CEP holding only mask characters counts as empty here, and GravaFuncionario stores it as
    // null.
    const QString cep = shared::ApenasNumeros(dados.cep);
    if (!cep.isEmpty() && !shared::CepPertenceUF(cep, dados.uf))
        return {QStringLiteral("Estado incompatível para o CEP: %1.").arg(dados.cep), QStringLiteral("CEP")};
    if (!dados.email.trimmed().isEmpty() && !shared::ValidaEmail(dados.email.trimmed()))
        return {QStringLiteral("O e-mail \"%1\" é inválido.").arg(dados.email.trimmed()),
                QStringLiteral("EMAIL")};
    return {};
}

// Only answers the question and clears nothing. A new employee or an empty loaded name gives
// false, and the database is asked last, only once the name really differs. The comparison is
// case-sensitive, so "Ana" changed to "ANA" is a rename.
bool RenomeLimpaSenha(platform::db::Connection &conexao, const DadosFuncionario &dados)
{
    return dados.idFuncionario > 0 && !dados.nomeCarregado.trimmed().isEmpty() &&
           dados.nome.trimmed() != dados.nomeCarregado.trimmed() &&
           TemSenhaArmazenada(conexao, dados.idFuncionario);
}

// Answers the employee's id, or 0 with the message in `erro` when the transaction failed. On
// success `dados` is brought up to date, so the same object can be saved again as an edit.
int GravaFuncionario(platform::db::Connection &conexao, DadosFuncionario &dados, bool limpaSenha,
                     QString *erro)
{
    const bool editando = dados.idFuncionario > 0;
    try {
        platform::db::Transaction transacao(conexao);
        const int id = editando ? dados.idFuncionario
                                : shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_FUNCIONARIO_ID"));
        // Applies to new and existing ids alike and stops before anything is written; 32767 is the
        // largest signed 16-bit value.
        if (id <= 0 || id > 32767)
            throw std::runtime_error("código de funcionário fora da faixa");

        QString spcUsuario = dados.spcUsuario.trimmed().toUpper();
        QString spcSenha = shared::ProtegeSegredo(dados.spcSenha);
        // The save below writes every listed column, so hidden SPC fields need a value too. For an
        // existing employee the stored pair is read back and rewritten as it is, without a second
        // pass through ProtegeSegredo. For a new one both are emptied and end up null.
        if (!dados.spcVisivel && editando) {
            Query atual(conexao,
                        QStringLiteral("select SPC_USUARIO, SPC_SENHA from TB_FUNCIONARIO where "
                                       "ID_FUNCIONARIO = :ID"),
                        &transacao);
            atual.param(QStringLiteral("ID")).setInteger(id);
            atual.open();
            spcUsuario = atual.eof() ? QString() : atual.field(0).asString();
            spcSenha = atual.eof() ? QString() : atual.field(1).asString();
        } else if (!dados.spcVisivel) {
            spcUsuario.clear();
            spcSenha.clear();
        }

        // Prefixes each name after the first with a colon, and the first gets its colon in the
        // statement: "NOME, RG" becomes ":NOME, :RG". The columns and the values thus stay in the
        // same order.
        QString parametros = kColunasFuncionario;
        parametros.replace(QStringLiteral(", "), QStringLiteral(", :"));
        // Firebird updates the row with this id or inserts it if there is none, so one statement
        // serves both cases. All listed columns are overwritten, which is why each parameter below
        // has to be bound.
        Query q(conexao,
                QStringLiteral("update or insert into TB_FUNCIONARIO (") + kColunasFuncionario +
                    QStringLiteral(") values (:") + parametros +
                    QStringLiteral(") matching (ID_FUNCIONARIO)"),
                &transacao);
        q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(id);
        inteiro(q, "ID_CIDADE", dados.idCidade);
        texto(q, "N_REGISTRO", dados.nRegistro);
        texto(q, "CPF", CpfFormatado(dados.cpf));
        texto(q, "NOME", dados.nome.trimmed());
        texto(q, "RG", dados.rg);
        texto(q, "END_CEP", shared::ApenasNumeros(dados.cep).isEmpty() ? QString() : dados.cep);
        texto(q, "END_TIPO", dados.endTipo);
        texto(q, "END_LOGRAD", dados.endLogradouro);
        texto(q, "END_NUMERO", dados.endNumero);
        texto(q, "END_COMPLE", dados.endComplemento);
        texto(q, "END_BAIRRO", dados.endBairro);
        texto(q, "DDD", dados.ddd);
        texto(q, "FONE", dados.fone);
        texto(q, "CELULAR", dados.celular);
        texto(q, "EMAIL", dados.email.trimmed());
        q.param(QStringLiteral("SALARIO")).setCurrency(dados.salario);
        q.param(QStringLiteral("EXTRA")).setCurrency(dados.extra);
        data(q, "DATA_NASCT", dados.dataNascimento);
        // A missing admission date becomes the database server's current date, also put into
        // `dados` so that the caller sees what was stored. RDB$DATABASE holds exactly one row, so
        // the field can be read without an end-of-data test.
        if (dados.dataAdmissao.isValid()) {
            data(q, "DATA_ADMIS", dados.dataAdmissao);
        } else {
            Query hoje(conexao, QStringLiteral("select current_date from RDB$DATABASE"), &transacao);
            hoje.open();
            dados.dataAdmissao = hoje.field(0).asDate();
            data(q, "DATA_ADMIS", dados.dataAdmissao);
        }
        data(q, "DATA_DEMIS", dados.dataDemissao);
        texto(q, "RAMAL", dados.ramal);
        // An employee without a status is saved as "A".
        texto(q, "STATUS", dados.status.isEmpty() ? QStringLiteral("A") : dados.status);
        inteiro(q, "ID_SETOR", dados.idSetor);
        inteiro(q, "ID_CARGO", dados.idCargo);
        if (dados.foto.isEmpty())
            q.param(QStringLiteral("FOTO")).setNull();
        else
            q.param(QStringLiteral("FOTO")).setBlob(dados.foto);
        texto(q, "PIS", dados.pis);
        texto(q, "APELIDO", dados.apelido);
        // Text beyond 1000 characters is cut off without a message.
        texto(q, "OBSERVACAO", dados.observacao.left(1000));
        // These two come from the locals settled above and not from `dados`, which may not hold
        // the stored values while the SPC fields are hidden.
        texto(q, "SPC_USUARIO", spcUsuario);
        texto(q, "SPC_SENHA", spcSenha);
        texto(q, "LOGIN_CENTRAL", dados.loginCentral);
        texto(q, "DDD_EMPRESARIAL", dados.dddEmpresarial);
        texto(q, "FONE_EMPRESARIAL", dados.foneEmpresarial);
        q.execute();

        // Needs its own statement because the column list leaves SENHA out. Sharing the
        // transaction means that the new name and the cleared password are kept or dropped
        // together.
        if (limpaSenha) {
            Query senha(conexao,
                        QStringLiteral("update TB_FUNCIONARIO set SENHA = null where ID_FUNCIONARIO = "
                                       ":ID_FUNCIONARIO"),
                        &transacao);
            executa(senha, id);
        }
        // Roles are replaced as a whole: the old rows go first, then the list in `dados` is
        // inserted. A role missing from that list is thereby removed, and a new employee has
        // nothing to delete.
        if (editando) {
            Query apaga(conexao,
                        QStringLiteral("delete from TB_FUNC_PAPEL where ID_FUNCIONARIO = :ID_FUNCIONARIO"),
                        &transacao);
            executa(apaga, id);
        }
        for (int papel : dados.papeis) {
            Query insere(conexao,
                         QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values "
                                        "(:ID_FUNCIONARIO, :ID_PAPEL)"),
                         &transacao);
            insere.param(QStringLiteral("ID_PAPEL")).setInteger(papel);
            executa(insere, id);
        }
        Query apagaComissoes(
            conexao, QStringLiteral("delete from TB_FUNC_COMISSAO where ID_FUNCIONARIO = :ID_FUNCIONARIO"),
            &transacao);
        executa(apagaComissoes, id);
        // While the SPC fields are hidden neither the delete nor the inserts run, so the
        // employee's existing rows remain.
        if (dados.spcVisivel) {
            Query apaga(
                conexao,
                QStringLiteral("delete from TB_FUNC_CONSULTA_SPC where ID_FUNCIONARIO = :ID_FUNCIONARIO"),
                &transacao);
            executa(apaga, id);
            for (int consulta : dados.consultasSpc) {
                Query insere(
                    conexao,
                    QStringLiteral("insert into TB_FUNC_CONSULTA_SPC (ID_FUNCIONARIO, ID_CAD_CONSULTA) "
                                   "values (:ID_FUNCIONARIO, :ID_CAD_CONSULTA)"),
                    &transacao);
                insere.param(QStringLiteral("ID_CAD_CONSULTA")).setInteger(consulta);
                executa(insere, id);
            }
        }
        // The old percentages were all deleted above, so `dados.comissoes` must be the complete
        // list; a type left out loses its row. After a plain load it holds an entry for each type,
        // and each one is written.
        for (const ComissaoFuncionario &c : dados.comissoes) {
            Query insere(
                conexao,
                QStringLiteral("insert into TB_FUNC_COMISSAO (ID_FUNCIONARIO, ID_COMISSAO, POR_COMISSAO) "
                               "values (:ID_FUNCIONARIO, :ID_COMISSAO, :POR_COMISSAO)"),
                &transacao);
            insere.param(QStringLiteral("ID_COMISSAO")).setInteger(c.idComissao);
            insere.param(QStringLiteral("POR_COMISSAO")).setCurrency(c.percentual);
            executa(insere, id);
        }
        transacao.commit();
        // Set only after the commit, so a new employee whose save failed still counts as new on
        // the next try. Renewing `nomeCarregado` keeps the following save from being taken for the
        // same rename again.
        dados.idFuncionario = id;
        dados.nomeCarregado = dados.nome.trimmed();
        dados.cpf = CpfFormatado(dados.cpf);
    } catch (const std::exception &e) {
        if (erro)
            *erro = QString::fromUtf8(e.what());
        return 0;
    }
    // Comes after the commit because the setting is stored under the employee's id, which a new
    // record has in `dados` only from then on. A failed save has already returned 0 and never gets
    // here.
    if (dados.spcVisivel)
        shared::GravaParametro(conexao, QStringLiteral("SPC_PERMITE_RECONSULTA_SPC"),
                               dados.spcPermiteReconsulta ? QStringLiteral("S") : QStringLiteral("N"),
                               QStringLiteral("Permite reconsulta fora do período de carência."),
                               dados.idFuncionario);
    return dados.idFuncionario;
}

} // namespace tavil::backoffice
