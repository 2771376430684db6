/*
 * Answers the questions a NotaFiscal puts to its component and writes the files it produces. Most
 * answers come straight from Configuracoes, with fallbacks when a folder or a time zone is left
 * blank; the status and layout tests are static and use their arguments alone. Gravar reports
 * failure through its result and UltimoErro, whereas a missing mail component or an unsupported
 * DANFE print raises EFscNFeException.
 */
#include "fiscal/nfe/nfe_componente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/nfe/qrcode/nfce_qrcode.h"
#include "fiscal/nfe/xml/nfe_xml_texto.h"

namespace tavil::fiscal {

void AplicaOpcoesGeral(const TGeralConfNFe &geral, TGeradorOpcoes &opcoes)
{
    opcoes.FormatoAlerta = FormatoAlertaEmUso(geral.FormatoAlerta);
    opcoes.RetirarAcentos = geral.RetirarAcentos;
    opcoes.RetirarEspacos = geral.RetirarEspacos;
    opcoes.IdentarXML = geral.IdentarXML;
}

namespace {

// Ends a folder in a single slash, so " /nfe// " becomes "/nfe/". A blank folder stays empty
// instead of turning into "/", which lets GerarNomeArqSchema tell that nothing is configured.
QString comBarra(const QString &pasta)
{
    QString p = pasta.trimmed();
    while (p.endsWith(QLatin1Char('/')) && p.size() > 1)
        p.chop(1);
    return p.isEmpty() ? p : p + QLatin1Char('/');
}

} // namespace

bool TNFeComponente::CstatConfirmada(int cStat)
{
    return cStat == 100 || cStat == 110 || cStat == 150 || cStat == 301 || cStat == 302 || cStat == 303;
}

// Shares the list of CstatConfirmada, so NotaFiscal::Processada and NotaFiscal::Confirmada agree
// for every code; a change to that list changes both.
bool TNFeComponente::CstatProcessado(int cStat)
{
    return CstatConfirmada(cStat);
}

// No code here is also in the CstatConfirmada list, so a note whose status becomes 101 stops
// counting as confirmed.
bool TNFeComponente::CstatCancelada(int cStat)
{
    return cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155;
}

// NotaFiscal::Validar picks its layout with this. The comparison relies on TfscVersaoDF being
// declared in ascending order: ve200 and ve300 give false, ve400 gives true, and ve310 gives true
// except for moNFCe with codigoUF 13.
bool TNFeComponente::EhAutorizacao(TfscVersaoDF versao, TfscModeloDF modelo, int codigoUF)
{
    if (versao < TfscVersaoDF::ve310)
        return false;
    return !(versao == TfscVersaoDF::ve310 && modelo == TfscModeloDF::moNFCe && codigoUF == 13);
}

QString TNFeComponente::NomeModeloDFe() const
{
    return ModeloDFToPrefixo(Configuracoes.Geral.ModeloDF);
}

// Both accepted layouts lead to the same file: folder "/schemas" and version 4.0 give
// "/schemas/nfe_v4.00.xsd". The two fixed decimals matter, since 3.1 has to become "3.10".
QString TNFeComponente::GerarNomeArqSchema(TLayOut layout, double versaoServico) const
{
    if (layout != TLayOut::LayNfeAutorizacao && layout != TLayOut::LayNfeRecepcao)
        return {};
    const QString pasta = comBarra(Configuracoes.Arquivos.PathSchemas);
    if (pasta.isEmpty() || versaoServico <= 0)
        return {};
    return pasta + QStringLiteral("nfe_v") + QString::number(versaoServico, 'f', 2) + QStringLiteral(".xsd");
}

// This base version ignores its arguments and uses the first folder that is not blank: PathNFe,
// PathSalvar, then "Docs" under the current directory. An override may use the date, CNPJ, IE and
// model that NotaFiscal passes.
QString TNFeComponente::GetPathNFe(platform::TDateTime, const QString &, const QString &, TfscModeloDF) const
{
    QString pasta = Configuracoes.Arquivos.PathNFe.trimmed();
    if (pasta.isEmpty())
        pasta = Configuracoes.Arquivos.PathSalvar.trimmed();
    if (pasta.isEmpty())
        pasta = QDir::currentPath() + QStringLiteral("/Docs");
    QDir().mkpath(pasta);
    return comBarra(pasta);
}

QString TNFeComponente::GetURLQRCode(int cUF, TfscTipoAmbiente tpAmb, const QString &chaveNFe,
                                     const QString &destinatario, platform::TDateTime dhEmi,
                                     platform::Currency vNF, platform::Currency vICMS,
                                     const QString &digestValue, double versao) const
{
    TParametrosQRCode p;
    p.URLQRCode = Configuracoes.WebServices.URLQRCode;
    p.Versao = AjustarVersaoQRCode(Configuracoes.Geral.VersaoQRCode, versao);
    p.IdCSC = Configuracoes.Geral.IdCSC;
    p.CSC = Configuracoes.Geral.CSC;
    p.Fuso = Configuracoes.WebServices.TimeZoneConf;
    // A zone chosen by state but naming no state is taken from the document's cUF. Only the local
    // copy changes, so the configuration can serve notes of other states; ValidarRegrasdeNegocios
    // applies the same rule.
    if (p.Fuso.Modo == TModoFuso::fusoPorUF && p.Fuso.UF.isEmpty())
        p.Fuso = TFusoHorario::PorCodigoUF(cUF);
    return MontaURLQRCode(p, cUF, tpAmb, chaveNFe, destinatario, dhEmi, vNF, vICMS, digestValue);
}

QString TNFeComponente::GetURLConsultaNFCe(int, TfscTipoAmbiente, double) const
{
    return Configuracoes.WebServices.URLConsultaNFCe;
}

bool TNFeComponente::Gravar(const QString &nomeArquivo, const QString &conteudo, const QString &pasta)
{
    // Cleared first, so after a successful call no message from an earlier failure remains.
    UltimoErro.clear();
    const QFileInfo info(nomeArquivo);
    if (info.fileName().trimmed().isEmpty()) {
        UltimoErro = QStringLiteral("Erro ao salvar.\nNome de arquivo não informado");
        return false;
    }
    QString caminho = nomeArquivo;
    // Only a forward slash marks a name as carrying its folder, and then pasta is ignored.
    // NotaFiscal turns backslashes into slashes before it calls here.
    if (!nomeArquivo.contains(QLatin1Char('/'))) {
        QString destino = pasta.trimmed().isEmpty() ? Configuracoes.Arquivos.PathSalvar : pasta;
        if (destino.trimmed().isEmpty())
            destino = QDir::currentPath() + QStringLiteral("/Docs");
        caminho = comBarra(destino) + nomeArquivo;
    }
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // The declaration is added only to content that looks like XML. The TXT form from GravarTXT
    // does not begin with "<" and goes out unchanged.
    const QString texto =
        conteudo.startsWith(QLatin1String("<?xml")) || !conteudo.trimmed().startsWith(QLatin1Char('<'))
            ? conteudo
            : kDeclaracaoUTF8 + conteudo;
    QFile f(caminho);
    const QByteArray bytes = texto.toUtf8();
    // The count is compared in bytes, not characters, because "ã" takes two bytes in UTF-8. QFile
    // buffers its writes, so the flush is what brings out an error such as a full disk while it
    // can still be reported.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        UltimoErro = QStringLiteral("Erro ao salvar.\n") + f.errorString();
        return false;
    }
    return true;
}

// These four have bodies instead of being pure virtual, so a DANFE class that prints only the note
// itself can still be instantiated.
void TNFeDANFE::ImprimirEVENTO(const TNFe *)
{
    throw EFscNFeException(QStringLiteral("ImprimirEVENTO não implementado"));
}

void TNFeDANFE::ImprimirEVENTOPDF(const TNFe *)
{
    throw EFscNFeException(QStringLiteral("ImprimirEVENTOPDF não implementado"));
}

void TNFeDANFE::ImprimirINUTILIZACAO(const TNFe *)
{
    throw EFscNFeException(QStringLiteral("ImprimirINUTILIZACAO não implementado"));
}

void TNFeDANFE::ImprimirINUTILIZACAOPDF(const TNFe *)
{
    throw EFscNFeException(QStringLiteral("ImprimirINUTILIZACAOPDF não implementado"));
}

void TNFeComponente::EnviarEmail(const TNFeEmail &mensagem)
{
    // NotaFiscal::EnviarEmail makes the same test before it builds the XML and PDF; this one
    // covers direct callers.
    if (!MAIL)
        throw EFscNFeException(QStringLiteral("Componente ZAVoRaza não associado"));
    MAIL->Enviar(mensagem);
}

} // namespace tavil::fiscal
