#include "shared/routines/ui/photo_frame.h"

#include <stdexcept>

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QVBoxLayout>

#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/image_resize.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::shared {

namespace {
QString NaoEncontrado(const QString &caminho)
{
    return QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(caminho);
}
} // namespace

TFrFoto::TFrFoto(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrFoto"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    ImageIcone = new QLabel;
    ImageIcone->setObjectName(QStringLiteral("ImageIcone"));
    ImageIcone->setAlignment(Qt::AlignCenter);
    ImageIcone->setMinimumSize(160, 120);
    ImageIcone->setFrameShape(QFrame::Box);
    LabelFoto = new QLabel(QStringLiteral("Clique com o botão invertido"), ImageIcone);
    LabelFoto->setObjectName(QStringLiteral("LabelFoto"));
    LabelFoto->setAlignment(Qt::AlignCenter);
    LabelFoto->setWordWrap(true);
    auto *sobre = new QVBoxLayout(ImageIcone);
    sobre->addWidget(LabelFoto);
    raiz->addWidget(ImageIcone);

    // The capture program of the installation, looked for in the working folder at creation.
    const QString captura = LeConfiguracaoSistema().programaCapturaFoto;
    programaCaptura = captura.isEmpty() ? QString() : QDir::current().absoluteFilePath(captura);
    pastaUsuario = PastaLocal;
    menu = new QMenu(this);
    Capturarfoto =
        menu->addAction(QStringLiteral("Capturar foto (Webcam)"), this, [this] { CapturarfotoClick(); });
    ProcurarFoto = menu->addAction(QStringLiteral("Procurar foto"), this, [this] { ProcurarFotoClick(); });
    Limparfoto = menu->addAction(QStringLiteral("Limpar foto"), this, [this] { LimparfotoClick(); });
    ImageIcone->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ImageIcone, &QWidget::customContextMenuRequested, this, [this] {
        atualizaMenu();
        menu->popup(ImageIcone->mapToGlobal(QPoint(0, ImageIcone->height())));
    });
    ImageIcone->installEventFilter(this);
    atualizaMenu();
}

bool TFrFoto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ImageIcone && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        atualizaMenu();
        menu->popup(ImageIcone->mapToGlobal(QPoint(0, ImageIcone->height())));
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrFoto::atualizaMenu()
{
    Capturarfoto->setVisible(!programaCaptura.trimmed().isEmpty());
}

void TFrFoto::mostra(const QByteArray &jpeg)
{
    m_foto = jpeg;
    if (jpeg.isEmpty()) {
        ImageIcone->setPixmap(QPixmap());
        ImageIcone->setToolTip(QString());
        LabelFoto->setVisible(true);
        return;
    }
    QPixmap pix;
    pix.loadFromData(jpeg, "JPEG");
    ImageIcone->setPixmap(pix.scaled(ImageIcone->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ImageIcone->setToolTip(TextoTamanhoImagem(jpeg));
    LabelFoto->setVisible(false);
}

void TFrFoto::Carregafoto(const QByteArray &streamImagem)
{
    if (streamImagem.isEmpty()) {
        mostra({});
        return;
    }
    if (QImage::fromData(streamImagem, "JPEG").isNull())
        throw std::runtime_error("Error Message");
    mostra(streamImagem);
}

void TFrFoto::ProcurarFotoClick(const QString &arquivoDado)
{
    QString arquivo = arquivoDado;
    if (arquivo.isEmpty())
        arquivo =
            QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (arquivo.isEmpty())
        return;
    if (auto recusa = RecusaArquivoFoto(arquivo)) {
        CaixaMensagem(*recusa, QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
        return;
    }
    auto jpeg = CarregaFotoArquivo(arquivo, wTamanhoMaximo);
    if (!jpeg) {
        MostraMensagem(QStringLiteral("Erro de redimensionamento de imagem"), platform::MessageKind::Error);
        mostra({});
        return;
    }
    mostra(*jpeg);
}

void TFrFoto::CapturarfotoClick()
{
    if (programaCaptura.trimmed().isEmpty())
        return;
    if (!QFileInfo::exists(programaCaptura)) {
        MostraMensagem(NaoEncontrado(programaCaptura), platform::MessageKind::Information);
        return;
    }
    QProcess processo;
    processo.setWorkingDirectory(QFileInfo(programaCaptura).absolutePath());
    processo.start(programaCaptura, QStringList());
    processo.waitForFinished(-1);
    const QString captura = QDir(pastaUsuario).filePath(QStringLiteral("temp_captura.bmp"));
    if (!QFileInfo::exists(captura)) {
        MostraMensagem(NaoEncontrado(captura), platform::MessageKind::Information);
        return;
    }
    auto jpeg = CarregaFotoArquivo(captura, 0);
    if (!jpeg) {
        MostraMensagem(QStringLiteral("Erro de redimensionamento de imagem"), platform::MessageKind::Error);
        mostra({});
        return;
    }
    mostra(*jpeg);
    if (CaixaMensagem(QStringLiteral("Deseja gravar esta imagem? "), QStringLiteral("Confirmação"),
                      platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        if (auto reduzida = CarregaFotoArquivo(captura, wTamanhoMaximo))
            mostra(*reduzida);
        QFile::remove(captura);
        bGravar = true;
    } else {
        bGravar = false;
    }
}

void TFrFoto::LimparfotoClick()
{
    if (CaixaMensagem(QStringLiteral("Confirma a remoção da foto ? "), QStringLiteral("Limpar a imagem"),
                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    mostra({});
}

} // namespace tavil::shared
