#include "backoffice/finance/boleto/ui/boleto_bancario_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/program_folder.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/messenger_queue.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice::boleto {

using platform::MessageKind;
using shared::MostraMensagem;

namespace {

constexpr int kFtInteger = 3;
const QString kSecao = QStringLiteral("BOLETO");
const QString kChave = QStringLiteral("FORMA_EMISSAO");

QString ComBarra(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}

} // namespace

TformBoletoBancarioFast::TformBoletoBancarioFast(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(shared::ConexaoOuPrincipal(conexao)), m_composicao(m_conexao)
{
    setObjectName(QStringLiteral("formBoletoBancarioFast"));
    setWindowTitle(QStringLiteral("Boleto Bancário"));

    lbLocalImpressao = new QLabel(QStringLiteral("Forma de emissão:"), this);
    cbLocalImpressao = new QComboBox(this);
    cbLocalImpressao->setObjectName(QStringLiteral("cbLocalImpressao"));
    cbLocalImpressao->addItems({QStringLiteral("Visualização"), QStringLiteral("Arquivo PDF"),
                                QStringLiteral("Impressão"), QStringLiteral("E-Mail"),
                                QStringLiteral("WhatsApp")});
    lbLocalImpressao->setBuddy(cbLocalImpressao);
    lbCaminhoPDF = new QLabel(QStringLiteral("Diretório onde os arquivos PDF serão salvos"), this);
    edCaminhoPDF = new QLineEdit(this);
    edCaminhoPDF->setObjectName(QStringLiteral("edCaminhoPDF"));
    edCaminhoPDF->setReadOnly(true);
    btnSalvarArquivo = new QPushButton(QStringLiteral("..."), this);
    btnSalvarArquivo->setObjectName(QStringLiteral("btnSalvarArquivo"));
    btnSalvarArquivo->setToolTip(QStringLiteral("Selecionar diretório para salvar os arquivos PDF"));
    chbxCarne = new QCheckBox(QStringLiteral("Imprimir em formato de carnê"), this);
    chbxCarne->setObjectName(QStringLiteral("chbxCarne"));
    chbxComprovanteEntrega = new QCheckBox(QStringLiteral("Imprimir Comprovante de Entrega"), this);
    chbxComprovanteEntrega->setObjectName(QStringLiteral("chbxComprovanteEntrega"));
    btnGravar = new QPushButton(QStringLiteral("OK"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnGravar->setToolTip(QStringLiteral("Salvar os dados"));
    btnGravar->setDefault(true);

    auto *grade = new QGridLayout;
    grade->addWidget(lbLocalImpressao, 0, 0);
    grade->addWidget(cbLocalImpressao, 1, 0, 1, 2);
    grade->addWidget(lbCaminhoPDF, 2, 0, 1, 2);
    grade->addWidget(edCaminhoPDF, 3, 0);
    grade->addWidget(btnSalvarArquivo, 3, 1);
    grade->addWidget(chbxCarne, 4, 0, 1, 2);
    grade->addWidget(chbxComprovanteEntrega, 5, 0, 1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addLayout(botoes);
    setMinimumWidth(420);

    connect(cbLocalImpressao, &QComboBox::activated, this, [this] { cbLocalImpressaoChange(); });
    connect(btnSalvarArquivo, &QPushButton::clicked, this, [this] { btnSalvarArquivoClick(); });
    connect(chbxCarne, &QCheckBox::clicked, this, [this] { chbxCarneClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { Gravar(); });

    mostraVisualizacao = [this](platform::report::Report &relatorio) {
        platform::report::ReportPreview previa(relatorio, this);
        previa.exec();
    };
    selecionaPasta = [this](const QString &inicio) {
        return QFileDialog::getExistingDirectory(
            this, QStringLiteral("Selecione o diretório onde os arquivos PDF serão salvos"), inicio);
    };
    m_composicao.mostraAguarde = [](const QString &mensagem) {
        shared::uFuncoesKv::MostraAguarde(0, mensagem, false, false);
    };
    m_composicao.fechaAguarde = [] { shared::FechaAguarde(); };
    imprime = [](platform::report::Report &relatorio) {
        return platform::report::printToDefaultPrinter(relatorio.prepared());
    };

    // Opening: the place of the local settings ("Visualização" when it names no item), the default folder.
    btnSalvarArquivo->setEnabled(false);
    leFormaEmissaoIni(true);
    edCaminhoPDF->setText(PastaPDFPadrao());
    m_emitente = LeEmitenteBoleto(m_conexao);
    utilizaMessenger = shared::LeParametro(m_conexao, shared::kParamMessengerUtiliza) == u"S";
}

TformBoletoBancarioFast::~TformBoletoBancarioFast() = default;

void TformBoletoBancarioFast::leFormaEmissaoIni(bool comPadrao)
{
    const int forma = shared::LeParametroIni(shared::ArquivoIniLocal, kSecao, kChave, kFtInteger, 0).toInt();
    if (forma >= 0 && forma <= 4)
        cbLocalImpressao->setCurrentIndex(forma);
    else
        cbLocalImpressao->setCurrentIndex(comPadrao ? 0 : -1);
}

void TformBoletoBancarioFast::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_aberto)
        return;
    m_aberto = true;
    btnSalvarArquivo->setEnabled(false);
    edCaminhoPDF->setText(PastaPDFPadrao());
    utilizaMessenger = shared::LeParametro(m_conexao, shared::kParamMessengerUtiliza) == u"S";
    m_emitente = LeEmitenteBoleto(m_conexao);
    leFormaEmissaoIni(false);
}

TFormaEmissao TformBoletoBancarioFast::formaEmissao() const
{
    return TFormaEmissao(cbLocalImpressao->currentIndex());
}

void TformBoletoBancarioFast::setFormaEmissao(TFormaEmissao forma)
{
    cbLocalImpressao->setCurrentIndex(int(forma));
    cbLocalImpressaoChange();
}

QString TformBoletoBancarioFast::caminhoPDF() const
{
    return edCaminhoPDF->text();
}

void TformBoletoBancarioFast::setCaminhoPDF(const QString &pasta)
{
    edCaminhoPDF->setText(ComBarra(pasta));
}

void TformBoletoBancarioFast::cbLocalImpressaoChange()
{
    const TFormaEmissao forma = formaEmissao();
    if (forma == TFormaEmissao::WhatsApp && !utilizaMessenger) {
        MostraMensagem(QStringLiteral("Recurso não habilitado. Entre em contato com seu Revendedor."),
                       MessageKind::Warning);
        cbLocalImpressao->setCurrentIndex(int(TFormaEmissao::Visualizacao));
    }
    const bool pasta = formaEmissao() == TFormaEmissao::ArquivoPDF || formaEmissao() == TFormaEmissao::EMail;
    btnSalvarArquivo->setEnabled(pasta);
    cbLocalImpressaoExit();
}

void TformBoletoBancarioFast::cbLocalImpressaoExit()
{
    const TFormaEmissao forma = formaEmissao();
    if ((forma == TFormaEmissao::ArquivoPDF || forma == TFormaEmissao::EMail) &&
        edCaminhoPDF->text().isEmpty())
        edCaminhoPDF->setText(PastaPDFPadrao());
}

void TformBoletoBancarioFast::btnSalvarArquivoClick()
{
    QString pasta = selecionaPasta ? selecionaPasta(platform::programFolder()) : QString();
    if (pasta.isEmpty())
        pasta = platform::programFolder();
    edCaminhoPDF->setText(ComBarra(pasta));
}

void TformBoletoBancarioFast::chbxCarneClick()
{
    if (chbxCarne->isChecked())
        chbxComprovanteEntrega->setChecked(false);
    chbxComprovanteEntrega->setEnabled(!chbxCarne->isChecked());
}

TModeloBoleto TformBoletoBancarioFast::modelo() const
{
    return chbxCarne->isChecked() ? TModeloBoleto::Carne : TModeloBoleto::Padrao;
}

void TformBoletoBancarioFast::Gravar()
{
    btnGravar->setEnabled(false);
    QCoreApplication::processEvents();
    const bool seguir = GravaNossoNumerosBoletos(m_conexao, boletos(), bGrupo());
    try {
        shared::GravaParametroIni(shared::ArquivoIniLocal, kSecao, kChave, kFtInteger, int(formaEmissao()));
    } catch (const shared::IniWriteError &) {
        // Told by the settings routine; the emission goes on.
    }
    if (!seguir) {
        reject();
        return;
    }
    if (EmiteBoletos())
        accept();
    else
        btnGravar->setEnabled(true);
}

QStringList TformBoletoBancarioFast::GerarPDFs()
{
    if (edCaminhoPDF->text().isEmpty())
        edCaminhoPDF->setText(PastaPDFPadrao());
    const QStringList arquivos = boleto::GerarPDFs(boletos(), modelo(), m_emitente,
                                                   chbxComprovanteEntrega->isChecked(), edCaminhoPDF->text());
    // A boleto without its file is never reported as emitted, mailed or queued.
    if (arquivos.size() != qsizetype(boletos().size()))
        throw platform::report::ReportError(QStringLiteral("PDF"));
    return arquivos;
}

bool TformBoletoBancarioFast::EmiteBoletos()
{
    try {
        return emite();
    } catch (const std::exception &) {
        MostraMensagem(QStringLiteral("Problemas ao gerar o boleto."), MessageKind::Information);
        return false;
    }
}

bool TformBoletoBancarioFast::emite()
{
    const TFormaEmissao forma = formaEmissao();
    if (forma == TFormaEmissao::Nenhuma) {
        MostraMensagem(QStringLiteral("Campo %1 deve ser preenchido.").arg(lbLocalImpressao->text()),
                       MessageKind::Information);
        cbLocalImpressao->setFocus();
        return false;
    }
    if (boletos().empty())
        return true;
    if (forma == TFormaEmissao::ArquivoPDF) {
        const QString pasta = edCaminhoPDF->text();
        QString erro;
        if (pasta.isEmpty())
            erro = QStringLiteral("Campo %1 deve ser preenchido.");
        else if (!QFileInfo(pasta).isDir())
            erro = QStringLiteral("Campo %1 inválido.");
        if (!erro.isEmpty()) {
            MostraMensagem(erro.arg(lbCaminhoPDF->text()), MessageKind::Information);
            btnSalvarArquivoClick();
            return false;
        }
    }
    const bool comprovante = chbxComprovanteEntrega->isChecked();
    const QString pasta = edCaminhoPDF->text().isEmpty() ? PastaPDFPadrao() : edCaminhoPDF->text();
    const TBoletoFR &atual = boletos().back();

    if (forma == TFormaEmissao::Visualizacao || forma == TFormaEmissao::Impressao) {
        auto relatorio =
            CriaRelatorioBoleto(modelo(), boletos(), m_emitente, comprovante, PastaImagensBoleto());
        relatorio->prepare();
        if (forma == TFormaEmissao::Visualizacao) {
            if (mostraVisualizacao)
                mostraVisualizacao(*relatorio);
            return true;
        }
        if (imprime && !imprime(*relatorio))
            return false;
    }
    if (forma == TFormaEmissao::ArquivoPDF || forma == TFormaEmissao::Impressao) {
        if (boletos().size() == 1 || chbxCarne->isChecked()) {
            QDir().mkpath(pasta);
            const QString arquivo = NomeArquivoPDFBoleto(pasta, atual.numeroDocumento);
            if (!ExportaPDFBoleto(modelo(), boletos(), m_emitente, comprovante, arquivo))
                throw platform::report::ReportError(QStringLiteral("PDF"));
            if (forma == TFormaEmissao::ArquivoPDF)
                shared::AbreArquivo(arquivo);
        } else {
            ApagaPDFsDocumento(pasta, atual.numeroDocumento);
            GerarPDFs();
        }
        return true;
    }
    if (forma == TFormaEmissao::EMail) {
        ApagaPDFsDocumento(pasta, atual.numeroDocumento);
        GerarPDFs();
        EnviaBoletosEmail(m_conexao, boletos());
        return true;
    }
    // WhatsApp
    ApagaPDFsDocumento(pasta, atual.numeroDocumento);
    GerarPDFs();
    QStringList falhas;
    if (!EnviaBoletosWhatsApp(m_conexao, boletos(), m_emitente.nomeFanta, falhas))
        return false;
    if (!falhas.isEmpty())
        MostraMensagem(MensagemFalhasWhatsApp(falhas), MessageKind::Information);
    return true;
}

} // namespace tavil::backoffice::boleto
