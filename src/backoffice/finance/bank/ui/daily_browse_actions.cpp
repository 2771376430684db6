#include "backoffice/finance/bank/ui/install_bank_browse_actions.h"

#include <memory>

#include <QDialog>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/estorno_movimento_diario.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

// The daily movement's and the cash's "Novo" and "Alterar" (the entry form) and "Excluir" (the pair
// reversed, never deleted).
namespace tavil::backoffice {

using platform::MessageKind;

namespace {

void estorna(TFormBrowse &janela)
{
    if (!janela.cdsModulo.active() || janela.cdsModulo.isEmpty())
        return;
    const platform::dataset::Field *f = janela.cdsModulo.findField(QStringLiteral("ID_MOVTO"));
    const int id = f && !f->isNull() ? int(f->asInteger()) : 0;
    auto &conexao = *shared::ConexaoPrincipal;
    if (const QString motivo = MotivoEstornoNaoPermitido(conexao, id); !motivo.isEmpty()) {
        shared::MostraMensagem(motivo, motivo == kMovimentoSemVinculo ? MessageKind::Warning
                                                                      : MessageKind::Information);
        return;
    }
    if (shared::CaixaMensagem(kConfirmaEstornoMovimento, QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    shared::MostraMensagem(EstornaParMovimentoDiario(conexao, id)
                               ? QStringLiteral("Dados gravados com sucesso.")
                               : QStringLiteral("Não foi possível gravar os dados."),
                           MessageKind::Information);
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

const QString kFormMovimento = QStringLiteral("TFormCadMovimento");

QVariant campo(const TFormBrowse &janela, const char *nome)
{
    if (!janela.cdsModulo.active() || janela.cdsModulo.isEmpty())
        return {};
    const platform::dataset::Field *f = janela.cdsModulo.findField(QLatin1String(nome));
    return f && !f->isNull() ? f->value() : QVariant();
}

// The entry form, modal; its result (Rejected when it is not installed: the user told).
int abreLancamento(TFormBrowse &janela, bool caixa, int movimento, int vinculo, const QString &tipo)
{
    if (!shared::FormularioInstalado(kFormMovimento)) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, MessageKind::Information);
        return QDialog::Rejected;
    }
    std::unique_ptr<QWidget> form(shared::CriaFormulario(kFormMovimento, &janela));
    auto *dialogo = qobject_cast<QDialog *>(form.get());
    if (!dialogo)
        return QDialog::Rejected;
    dialogo->setProperty("iid_movto", movimento);
    dialogo->setProperty("iid_movto_vinc", vinculo);
    dialogo->setProperty("sTipoMov", tipo);
    dialogo->setProperty("bmovimento_caixa", caixa);
    dialogo->setProperty("iContaIntegracaoCAIXA", janela.Contexto().iContaIntegracaoCAIXA);
    return dialogo->exec();
}

// "Novo": a saved entry opens the next one at once; a cancel reads the list again.
void novoLancamento(TFormBrowse &janela, bool caixa)
{
    while (abreLancamento(janela, caixa, 0, 0, QString()) == QDialog::Accepted) {
    }
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

// "Alterar": only an entry typed by hand (either row of a pair); a saved change goes on with a new entry.
void alteraLancamento(TFormBrowse &janela, bool caixa)
{
    const int id = campo(janela, "ID_MOVTO").toInt();
    if (id <= 0) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), MessageKind::Information);
        return;
    }
    // either row of a pair leads to it: the exit row names the entry row, the entry row is named by it
    const int vinculo =
        ParDoMovimentoDiario(*shared::ConexaoPrincipal, nullptr, id, campo(janela, "ID_MOVTO_VINC").toInt());
    if (vinculo <= 0) {
        shared::MostraMensagem(kMovimentoSemVinculo, MessageKind::Warning);
        return;
    }
    if (abreLancamento(janela, caixa, id, vinculo, campo(janela, "TIP_MOVTO").toString().trimmed()) ==
        QDialog::Accepted)
        novoLancamento(janela, caixa);
    else
        janela.menuContexto->AtualizaListaMantendoPosicao();
}

} // namespace

void InstalaAcoesBrowseMovimentoDiario()
{
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoDiarioClick"),
                              [](TFormBrowse &j) { novoLancamento(j, false); });
    RegistraManipuladorBrowse(QStringLiteral("mniMovDiarioAlterarClick"),
                              [](TFormBrowse &j) { alteraLancamento(j, false); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoCaixaClick"),
                              [](TFormBrowse &j) { novoLancamento(j, true); });
    RegistraManipuladorBrowse(QStringLiteral("mniCaixaAlterarClick"),
                              [](TFormBrowse &j) { alteraLancamento(j, true); });
    RegistraManipuladorBrowse(QStringLiteral("mniMovDiarioExcluirClick"), estorna);
    RegistraManipuladorBrowse(QStringLiteral("mniCaixaExcluirClick"), estorna);
}

} // namespace tavil::backoffice
