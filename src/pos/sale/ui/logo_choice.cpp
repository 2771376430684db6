// The presentation logo of the sale screen: a double click (or "Selecionar logotipo") chooses a picture,
// copied into the program folder; "Remover logotipo" leaves the placeholder.
#include "pos/sale/ui/main_screen.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "pos/station/logo_file.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

namespace {

const QString kCaixa = QStringLiteral("CAIXA");
const QString kLogoEmpresa = QStringLiteral("LogoEmpresa");

} // namespace

// Copies the chosen picture through CopiaLogo, then records and shows it. Cancelling the choice
// returns before anything is read or written.
void TFormPrincipal::ImageLogoDblClick()
{
    const QString pasta = platform::programFolder();
    // The hook, when set, stands in for the file dialog and answers in the same way: a path, or an
    // empty text for no choice.
    const QString escolhido =
        m_ganchos.escolheLogo
            ? m_ganchos.escolheLogo(pasta)
            : QFileDialog::getOpenFileName(this, QString(), pasta,
                                           QStringLiteral("Imagens (*.bmp *.jpg *.jpeg *.png)"));
    if (escolhido.isEmpty())
        return;
    const QString atual =
        shared::LeParametroIni(Configuracoes.sArquivoIni, kCaixa, kLogoEmpresa,
                               int(platform::FieldType::ftString), QString())
            .toString();
    QString nome;
    const TCopiaLogo resultado = CopiaLogo(escolhido, pasta, atual, &nome);
    // These two results stop here with a warning, so the recorded name and the picture on the
    // screen stay as they were.
    if (resultado == TCopiaLogo::NaoImagem || resultado == TCopiaLogo::NomeOcupado) {
        shared::MostraMensagem(MensagemCopiaLogo(resultado), platform::MessageKind::Warning);
        return;
    }
    const QString caminho = QDir(pasta).filePath(nome);
    // The ini keeps the bare file name while the settings in memory keep the full path: "logo.png"
    // is written, and the program folder plus "logo.png" is held.
    if (resultado == TCopiaLogo::Copiada) {
        shared::GravaParametroIni(Configuracoes.sArquivoIni, kCaixa, kLogoEmpresa,
                                  int(platform::FieldType::ftString), nome);
        Configuracoes.sCaminhoLogoEmpresa = caminho;
    }
    const QPixmap figura(caminho);
    // Even a completed copy has to load as a picture before it is shown; otherwise the placeholder
    // returns. Scaling keeps the proportions, so a 400 x 400 picture in a 200 x 100 label becomes
    // 100 x 100.
    if (resultado == TCopiaLogo::Copiada && !figura.isNull()) {
        ImageLogo->setPixmap(figura.scaled(ImageLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        LabelLogo->hide();
    } else {
        shared::MostraMensagem(MensagemCopiaLogo(TCopiaLogo::FalhaCopia), platform::MessageKind::Information);
        ImageLogo->clear();
        LabelLogo->show();
    }
    EditComando->setFocus();
}

// Only the setting and the screen change; the picture file stays in the program folder. The ini
// gets the kSemLogoFiscal marker and the memory its own text, "sem logo".
void TFormPrincipal::mnuLogoRemoverClick()
{
    shared::GravaParametroIni(Configuracoes.sArquivoIni, kCaixa, kLogoEmpresa,
                              int(platform::FieldType::ftString), kSemLogoFiscal);
    Configuracoes.sCaminhoLogoEmpresa = QStringLiteral("sem logo");
    ImageLogo->clear();
    LabelLogo->show();
}

void TFormPrincipal::PopupMenuLogoPopup()
{
    // A hidden placeholder means a picture is showing. isHidden() reads the label's own flag, so
    // the answer doesn't depend on whether its parent is visible.
    mnuLogoRemover->setEnabled(LabelLogo->isHidden());
}

} // namespace tavil::pos
