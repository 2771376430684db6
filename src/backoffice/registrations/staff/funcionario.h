#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The employee record (TB_FUNCIONARIO with its roles, commissions and credit-bureau query kinds): reading,
// the checks before saving and the save in one transaction.
namespace tavil::backoffice {

inline constexpr int kPapelUsuario = 4;
inline constexpr int kPapelSupervisor = 5;
inline constexpr int kModuloFuncionarios = 12;

struct ComissaoFuncionario
{
    int idComissao = 0;
    QString descricao;
    platform::Currency percentual;
};

struct DadosFuncionario
{
    int idFuncionario = 0; // 0: a new employee
    QString nomeCarregado; // the name as read, to tell a rename
    QString nome, cpf, rg, nRegistro, cep, endTipo, endLogradouro, endNumero, endComplemento, endBairro;
    QString ddd, fone, celular, email, ramal, status = QStringLiteral("A"), pis, apelido, observacao;
    QString loginCentral, dddEmpresarial, foneEmpresarial, uf;
    int idCidade = 0, idSetor = 0, idCargo = 0;
    platform::Currency salario, extra;
    QDate dataNascimento, dataAdmissao, dataDemissao;
    QByteArray foto;
    QList<int> papeis;
    QList<ComissaoFuncionario> comissoes;
    // The credit-bureau group is shown (parameter SPC_UTILIZA_CONSULTA_API "S"): only then are its user,
    // password and query kinds written.
    bool spcVisivel = false;
    QString spcUsuario, spcSenha;
    QList<int> consultasSpc;
    bool spcPermiteReconsulta = false;
};

// The employee with its roles, its percentage for every commission type (0 when none) and its credit-bureau
// data; id 0 gives a new record with every commission type at 0. Errors go to the caller.
DadosFuncionario CarregaFuncionario(platform::db::Connection &conexao, int idFuncionario);

// A failed check: its message and the field to focus.
struct FalhaFuncionario
{
    QString mensagem;
    QString campo; // "NOME", "CPF", "UF", "CEP", "EMAIL"
    bool vazio() const { return mensagem.isEmpty(); }
};

// The checks of the save, in order; an empty result lets the save go on.
FalhaFuncionario ValidaFuncionario(platform::db::Connection &conexao, const DadosFuncionario &dados);

// The CPF as stored: 11 digits laid out "999.999.999-99", anything else as typed.
QString CpfFormatado(const QString &cpf);

// True when saving renames an employee that has a stored password (the password depends on the name and is
// cleared by the save).
bool RenomeLimpaSenha(platform::db::Connection &conexao, const DadosFuncionario &dados);

// Writes the employee, its roles, commissions and (when shown) credit-bureau kinds in one transaction; with
// `limpaSenha` its password is cleared in the same transaction. An empty admission date stores the server's
// date. Answers the employee's id, or 0 when anything failed (nothing kept); the error text in `erro`.
int GravaFuncionario(platform::db::Connection &conexao, DadosFuncionario &dados, bool limpaSenha,
                     QString *erro = nullptr);

} // namespace tavil::backoffice
