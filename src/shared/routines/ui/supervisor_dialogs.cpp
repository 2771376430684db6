/*
 * Checks the supervisor password in two ways: directly against a typed text, or through a login
 * form made by an installed factory. The form reports back through sSenha, where two marker texts
 * stand for cancelled and rejected and any other non-empty text means success.
 */
#include "shared/routines/ui/supervisor_dialogs.h"

#include "shared/routines/messages/messages.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/ui/pergunta_texto.h"

namespace tavil::shared {

namespace {

FabricaFormSenha &fabricaFormSenha()
{
    // Created on first use, so a factory can be installed without depending on the order of static
    // initialisation.
    static FabricaFormSenha fabrica;
    return fabrica;
}

constexpr int kTentativas = 3;

} // namespace

FabricaFormSenha DefineFabricaFormSenha(FabricaFormSenha fabrica)
{
    return std::exchange(fabricaFormSenha(), std::move(fabrica));
}

bool ConfereSenhaSupervisor(const QString &senha, bool avisa)
{
    QString digitada = senha;
    if (digitada.isEmpty())
        PerguntaTexto(digitada, QStringLiteral("Senha de usuário do sistema"),
                      QStringLiteral("Digite a senha do Supervisor:"), true, 10, 55, true);
    const bool correta = SenhaSupervisorCorreta(digitada);
    if (!correta && avisa)
        MostraMensagem(QStringLiteral("Senha incorreta."), platform::MessageKind::Warning);
    return correta;
}

bool SolicitaSenhaSupervisor(const QString &usuario, bool modoSupervisor, bool manterUsuarioLogado)
{
    if (!fabricaFormSenha())
        return false;
    std::unique_ptr<TFormSenhaBase> form = fabricaFormSenha()();
    if (!form)
        return false;
    form->sSenha.clear();
    form->sUsuario.clear();
    form->bnao_trocar_usuario_logado = manterUsuarioLogado;

    for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
        if (usuario.toUpper() == QLatin1String("SUPERVISOR") || modoSupervisor) {
            form->Tag = 1;
            form->bsupervisor_filtrar = true;
        } else {
            form->Tag = 0;
        }
        // The form must leave something in sSenha, its marker when cancelled; while that is empty
        // it is shown again without using up an attempt.
        while (form->sSenha.isEmpty())
            form->ShowModal();
        // Cancelling ends the request at once with false; a rejected password alone leads to
        // another attempt.
        if (form->sSenha != kSenhaInvalida)
            return form->sSenha != kSenhaNenhuma;
        MostraMensagem(tentativa < kTentativas ? QStringLiteral("Senha inválida, digite novamente.")
                                               : QStringLiteral("Senha inválida."),
                       platform::MessageKind::Information);
        // Without this the next pass would skip the form and count the same rejected password
        // again.
        form->sSenha.clear();
        form->SelecionaSenha();
    }
    return false;
}

} // namespace tavil::shared
