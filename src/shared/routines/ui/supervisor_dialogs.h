#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace tavil::shared {

// What the supervisor request needs of the login form (TFormSenha of the main window): its public fields
// and a modal showing. The main window's subsystem derives its login form from this and installs a
// factory with DefineFabricaFormSenha.
class TFormSenhaBase
{
public:
    virtual ~TFormSenhaBase() = default;

    // On a successful login the typed password; "^Nenhuma^" when cancelled or closed without login;
    // "^Inválida^" for a rejected password.
    QString sSenha;
    QString sUsuario;
    // The user list offers the supervisor only.
    bool bsupervisor_filtrar = false;
    // A successful login does not change the program's logged-in employee.
    bool bnao_trocar_usuario_logado = false;
    // 1 asks for supervisor mode, 0 for a normal login.
    int Tag = 0;

    virtual int ShowModal() = 0;
    // Selects the text of the password edit (EditSenha).
    virtual void SelecionaSenha() = 0;
};

inline const QString kSenhaNenhuma = QStringLiteral("^Nenhuma^");
inline const QString kSenhaInvalida = QStringLiteral("^Inválida^");

using FabricaFormSenha = std::function<std::unique_ptr<TFormSenhaBase>()>;
// Installs the maker of the login form; returns the previous one.
FabricaFormSenha DefineFabricaFormSenha(FabricaFormSenha fabrica);

// True when the supervisor password is right. An empty password is asked for first ("Senha de usuário do
// sistema", "Digite a senha do Supervisor:", masked, Cancel allowed). A wrong one with `avisa` shows the
// warning "Senha incorreta.". A database without a RDB$SUP row makes every password wrong.
bool ConfereSenhaSupervisor(const QString &senha, bool avisa);

// Asks for a password through a new login form, in supervisor mode when the user is "SUPERVISOR" (in any
// case) or `modoSupervisor`; up to three attempts. True when the form accepted a password; false when it
// was cancelled, after three rejected passwords, or when no login form is installed.
bool SolicitaSenhaSupervisor(const QString &usuario, bool modoSupervisor, bool manterUsuarioLogado);

} // namespace tavil::shared
