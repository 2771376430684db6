#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The rules of the cashier login of the point of sale, without widgets: the registers and employees it
// lists, the password check of the chosen employee and whether a register change needs the supervisor.
namespace tavil::pos {

// An active register that keeps cash movements (TB_PDV: STATUS "A", REGIME "F") and its responsible
// employee.
struct TCaixaLogin
{
    int idPdv = 0;
    int idFuncionario = 0;
};

// An employee who may operate a register: active, holding role 4.
struct TFuncionarioCaixa
{
    int idFuncionario = 0;
    QString nome;
};

// The registers, by number.
QList<TCaixaLogin> CaixasLogin(platform::db::Connection &conexao);
// The employees, by name.
QList<TFuncionarioCaixa> FuncionariosCaixa(platform::db::Connection &conexao);

enum class TResultadoSenhaCaixa { Aceita, Recusada, SupervisorSemSenha };

// The typed password of the chosen employee (0: the supervisor user, or no employee), read from the
// database now: the supervisor without a password defined answers SupervisorSemSenha; a legacy MD5 value
// that matches is replaced by the salted form; the attempt is recorded (audit 30/31).
TResultadoSenhaCaixa ConfereSenhaCaixa(platform::db::Connection &conexao, int idFuncionario,
                                       const QString &senha);

// Whether logging `idFuncionario` into a register whose responsible employee is `idResponsavel` needs a
// supervisor's consent: parameter NFCE_SENHA_TROCAR_CAIXA "S", another employee, not a supervisor login.
bool TrocaCaixaExigeSupervisor(platform::db::Connection &conexao, int idResponsavel, int idFuncionario,
                               bool loginSupervisor);

// The register the station remembers (tavilcfe.ini, CAIXA/ID; 1 when none) and its writing (an
// IniWriteError after its message when the file cannot be written).
int CaixaLembrado(const QString &arquivoIni);
void GravaCaixaLembrado(const QString &arquivoIni, int idPdv);

} // namespace tavil::pos
