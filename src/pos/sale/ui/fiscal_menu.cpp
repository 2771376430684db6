// The fiscal menu of the sale screen: the PAF-NFC-e files written into the program folder's "CFE", each with
// its signed Menu Fiscal XML. A signing failure naming "dgstSHA256" asks the certificate question; any other
// failure (a token's wrong PIN, a folder that cannot be written) ends the action with its error shown; the
// success message only follows a written file.
#include "pos/sale/ui/main_screen.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include <exception>

#include "fiscal/paf/menu_fiscal_xml.h"
#include "platform/core/program_folder.h"
#include "platform/xml/certificado_a1.h"
#include "pos/documents/paf/execucao_paf.h"
#include "pos/documents/paf/ui/frm_identificacao.h"
#include "pos/documents/paf/ui/frm_registro_paf_nfce.h"
#include "pos/documents/paf/ui/frm_vendas_cpf_cnpj.h"
#include "pos/nfce/nfce.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos {

namespace {

// The default namespace of the authority's Menu Fiscal schema.
const QString kEspacoNomesMenuFiscal = QStringLiteral("http://www.sef.sc.gov.br/nfce");

// Only composes the path. The folder is created by executaArquivoPAF and, for the sales by
// CPF/CNPJ, before their window opens.
QString pastaCFE()
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("CFE"));
}

// The file is given relative to the program folder, with its "CFE/" part, and shown with the
// platform's separators.
void sucesso(const QString &arquivo)
{
    shared::MostraMensagem(QStringLiteral("Arquivo gerado com sucesso! Caminho: ") +
                               QDir::toNativeSeparators(QDir(platform::programFolder()).filePath(arquivo)),
                           platform::MessageKind::Information);
}

// A parameter that is empty, not a number, zero or negative gives 2 decimal places: "3" gives 3,
// while "abc" converts to 0 and so gives 2.
int casas(platform::db::Connection &conexao, const char *parametro)
{
    const int n = shared::LeParametro(conexao, QString::fromLatin1(parametro)).trimmed().toInt();
    return n > 0 ? n : 2;
}

// A PFX file named by the NFC-e settings (advanced settings, repository "1").
bool temArquivoCertificado(platform::db::Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-REPOSITORIO")).trimmed() ==
               QLatin1String("1") &&
           !shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-CAMINHO")).trimmed().isEmpty();
}

// The certificate of the token (repository "0"), by the serial number of the company's settings.
bool temCertificadoToken(platform::db::Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-REPOSITORIO")).trimmed() ==
               QLatin1String("0") &&
           !TCFeDados::sNumCertificado.trimmed().isEmpty();
}

} // namespace

// Enables the signed-file actions when a certificate source is configured: the hook, a PFX path or
// a token serial. Only settings are looked at; the certificate is not opened, so a wrong password
// or an absent file first shows when an action runs.
void TFormPrincipal::HabilitaArquivosPAF()
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    const bool assina =
        m_ganchos.certificadoPAF || temArquivoCertificado(conexao) || temCertificadoToken(conexao);
    for (const char *nome : {"RegistrodoPAFNFCe1", "VENDASIDENTIFICADASPELOCPFCNPJ1", "ControledosDAV1"})
        if (QAction *a = pMenuFiscal->findChild<QAction *>(QString::fromLatin1(nome))) {
            a->setEnabled(assina);
            // With an empty tooltip QAction falls back to its own text, so the hint about the
            // certificate disappears once signing is possible.
            a->setToolTip(assina ? QString() : QString::fromUtf8(kDicaSemCertificadoPAF));
        }
}

// Tries the sources in a fixed order: the hook, then the token, then the PFX file, which is also
// the path taken when no repository is set. The callers here invoke it inside the step given to
// executaArquivoPAF, so that a loading error becomes a message instead of leaving the menu action.
platform::CertificadoA1 TFormPrincipal::certificadoPAF()
{
    if (m_ganchos.certificadoPAF)
        return m_ganchos.certificadoPAF();
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // On a token the key stays there: the station's NFC-e configuration reaches it (module, serial, PIN).
    if (temCertificadoToken(conexao))
        return TNFCe(nullptr, &conexao).CertificadoConfigurado();
    return platform::CertificadoA1::CarregaPFX(
        shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-CAMINHO")).trimmed(),
        shared::LeSenhaParametro(shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-SENHA"))));
}

// Runs one file-writing step and turns its std::exception into a dialog. True means the step ran
// to its end; callers use that to decide on the success message. The step runs before this
// returns, which is why the callers' lambdas can capture their locals by reference.
bool TFormPrincipal::executaArquivoPAF(const std::function<void()> &passo)
{
    try {
        QDir().mkpath(pastaCFE());
        passo();
        return true;
    } catch (const std::exception &e) {
        const QString erro = QString::fromUtf8(e.what());
        if (erro.contains(QLatin1String("dgstSHA256")))
            perguntaCertificado(erro);
        else
            shared::MostraMensagem(QStringLiteral("Arquivo do PAF-NFC-e não gerado.\r") + erro,
                                   platform::MessageKind::Error);
    }
    return false;
}

// This window writes no signed file, so it needs neither a certificate nor executaArquivoPAF. The
// focus goes back to the command field afterwards.
void TFormPrincipal::IdentificadordoPAFNFCe1Click()
{
    TfrmIdentificacao janela(LeIdentificacaoPAF(m_dm.SQLConnPrincipal), this);
    m_ganchos.executaModal(janela);
    EditComando->setFocus();
}

void TFormPrincipal::RegistrodoPAFNFCe1Click()
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    TfrmRegistroPAFNFCe janela(conexao, this);
    if (m_ganchos.executaModal(janela) != QDialog::Accepted)
        return;
    TPedidoRegistroPAF pedido;
    pedido.dtIni = janela.DataInicial();
    pedido.dtFim = janela.DataFinal();
    // The product codes are filled in only for a partial stock; for the total stock the list keeps
    // its initial state.
    if (!janela.EstoqueTotal())
        pedido.produtosEstoque = janela.cdsItensEstoque().Codigos();
    pedido.casasQtd = casas(conexao, "CASAS_DEC_QTDE");
    pedido.casasValor = casas(conexao, "CASAS_DEC_PRECO");
    // The time is taken once, after the window is confirmed, and passed along as a single value.
    // The agora hook replaces the system clock when set.
    const QDateTime momento = m_ganchos.agora ? m_ganchos.agora() : QDateTime::currentDateTime();
    if (executaArquivoPAF([&] {
            const platform::CertificadoA1 certificado = certificadoPAF();
            ExecutaRegistrosPAF(conexao, pedido, certificado, kEspacoNomesMenuFiscal,
                                platform::programFolder(), momento);
        }))
        sucesso(QStringLiteral("CFE/RegistrosPAFNFCe.txt"));
}

void TFormPrincipal::ControledosDAV1Click()
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    TfrmRegistroPAFNFCe janela(conexao, this);
    // The same window as for the PAF register, switched to its DAV mode before it is shown; only
    // its two dates are read afterwards.
    janela.ModoControleDAV();
    if (m_ganchos.executaModal(janela) != QDialog::Accepted)
        return;
    const QDateTime momento = m_ganchos.agora ? m_ganchos.agora() : QDateTime::currentDateTime();
    if (executaArquivoPAF([&] {
            const platform::CertificadoA1 certificado = certificadoPAF();
            ExecutaControleDAV(conexao, janela.DataInicial(), janela.DataFinal(), certificado,
                               kEspacoNomesMenuFiscal, platform::programFolder(), momento);
        }))
        sucesso(QStringLiteral("CFE/ControleDAV.txt"));
}

void TFormPrincipal::VENDASIDENTIFICADASPELOCPFCNPJ1Click()
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    TfrmVendasCpfCnpj janela(conexao, LeSoftwareHousePAF(), pastaCFE(), this);
    if (m_ganchos.agora)
        janela.Agora = m_ganchos.agora;
    // The window is given this folder and may need it while open, before executaArquivoPAF gets to
    // create it.
    QDir().mkpath(pastaCFE());
    m_ganchos.executaModal(janela);
    const QString texto = QDir(pastaCFE()).filePath(QStringLiteral("VENDAS_POR_CPF_CNPJ.txt"));
    // Whatever the window's answer, the month's file is signed when it is there.
    if (!QFileInfo::exists(texto))
        return;
    const QDateTime momento = m_ganchos.agora ? m_ganchos.agora() : QDateTime::currentDateTime();
    // The result is not used: a failure has already been shown by executaArquivoPAF, and this
    // action shows no success message of its own.
    executaArquivoPAF([&] {
        const platform::CertificadoA1 certificado = certificadoPAF();
        fiscal::paf::GravaXML(QStringLiteral("III"),
                              QDir(pastaCFE()).filePath(QStringLiteral("VENDAS_POR_CPF_CNPJ.xml")), texto,
                              certificado, kEspacoNomesMenuFiscal, momento);
    });
}

} // namespace tavil::pos
