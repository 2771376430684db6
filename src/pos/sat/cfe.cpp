/*
 * Keeps the CF-e sale document and its XML text together: clears the tree, generates the text from
 * it, reads a text back and handles the files. GerarXML and SetXMLString both leave their text in
 * m_xmlOriginal, and GetAsXMLString and SaveToFile prefer that text to a new one. A field changed
 * afterwards therefore reaches the output only through a new GerarXML. The cancellation document
 * shares the file and declaration helpers.
 */
#include "pos/sat/cfe.h"

#include <cmath>

#include <QFile>
#include <QStringDecoder>

#include "fiscal/dfe/fsc_exception.h"
#include "platform/core/cp1252.h"
#include "pos/sat/cfe_reader.h"
#include "pos/sat/cfe_writer.h"

namespace tavil::pos::fscCFe {

namespace {

const QString kDeclaracaoUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

} // namespace

// --- Tide ------------------------------------------------------------------------------------------

TDateTime TDataHoraEmissao::dEmi() const
{
    return TDateTime(std::trunc(m_dhEmi.value()));
}

TDateTime TDataHoraEmissao::hEmi() const
{
    const double v = m_dhEmi.value();
    // The fraction is the time of day: 45000.75 gives 0.75, which is 18:00. fabs keeps it positive
    // for a value below zero.
    return TDateTime(std::fabs(v - std::trunc(v)));
}

void TDataHoraEmissao::setdEmi(TDateTime dia)
{
    // The day changes and the time stays: 45000.75 given day 45001 becomes 45001.75.
    m_dhEmi = TDateTime(std::trunc(dia.value()) + hEmi().value());
}

void TDataHoraEmissao::sethEmi(TDateTime hora)
{
    const double h = hora.value();
    // Only the fraction of hora counts, so a full date-time can be passed without moving the day.
    m_dhEmi = TDateTime(std::trunc(m_dhEmi.value()) + std::fabs(h - std::trunc(h)));
}

QString LeTextoArquivoCFe(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw fiscal::EFscException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
    return DecodificaTextoCFe(f.readAll());
}

QString DecodificaTextoCFe(const QByteArray &bytes)
{
    // A byte-order mark decides the encoding and is cut off, so that it does not end up as a
    // character of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
        return dec.decode(bytes.mid(2));
    }
    // Without a mark UTF-8 is tried first and CP1252 is the fallback: a CP1252 "é" (byte E9)
    // before a plain letter is not valid UTF-8. hasError is asked after the conversion to QString,
    // because that conversion is what runs the decoder.
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texto = utf8.decode(bytes);
    return utf8.hasError() ? platform::fromCp1252(bytes) : texto;
}

void GravaTextoArquivoCFe(const QString &arquivo, const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    QFile f(arquivo);
    // Opening with Truncate would wipe the file, so an empty text leaves an existing one
    // untouched.
    if (bytes.isEmpty() && f.exists())
        return;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fiscal::EFscException(
            QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString()));
    if (f.write(bytes) != bytes.size())
        throw fiscal::EFscException(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

void Tide::Clear()
{
    cUF = 0;
    modelo = 0;
    nserieSAT = 0;
    numeroCaixa = 0;
    tpAmb = fiscal::TfscTipoAmbiente::taHomologacao;
    CNPJ.clear();
    signAC.clear();
    ClearSessao();
}

void Tide::ClearSessao()
{
    cNF = 0;
    nCFe = 0;
    limpaEmissao();
    cDV = 0;
    assinaturaQRCODE.clear();
}

bool TEntrega::vazio() const
{
    return xLgr.isEmpty() && nro.isEmpty() && xCpl.isEmpty() && xBairro.isEmpty() && xMun.isEmpty() &&
           UF.isEmpty();
}

// --- TCFe --------------------------------------------------------------------------------------------

void TCFe::Clear()
{
    // The format options (RetirarAcentos, IdentarXML and the like) are not reset here; they
    // outlive the document's data.
    infCFe.Clear();
    ide.Clear();
    Emit.Clear();
    ClearSessao();
}

void TCFe::ClearSessao()
{
    m_xmlOriginal.clear();
    NomeArquivo.clear();
    ide.ClearSessao();
    Dest.Clear();
    Entrega.Clear();
    Det.Clear();
    Total.Clear();
    Pagto.Clear();
    InfAdic.Clear();
    obsFisco.Clear();
    signature.Clear();
}

bool DeclaraUtf8(const QString &texto)
{
    const QString inicio = texto.left(50).toLower();
    // The usual declaration has "encoding" at position 20 and "utf-8" at 30, well inside the 50
    // characters. Searching from enc ignores a "utf-8" that stands before it.
    const qsizetype enc = inicio.indexOf(QStringLiteral("encoding"));
    return enc >= 0 && inicio.indexOf(QStringLiteral("utf-8"), enc) >= 0;
}

QString SemDeclaracaoXml(const QString &texto)
{
    const qsizetype ini = texto.indexOf(QStringLiteral("<?"));
    if (ini < 0)
        return texto;
    const qsizetype fim = texto.indexOf(QStringLiteral("?>"), ini);
    if (fim < 0)
        return texto;
    return texto.left(ini) + texto.mid(fim + 2);
}

QString TCFe::GerarXML(bool ApenasTagsAplicacao)
{
    TCFeW escritor(*this);
    escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
    escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
    escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
    escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
    escritor.Opcoes.AjustarTagNro = AjustarTagNro;
    escritor.GerarXml(ApenasTagsAplicacao); // alerts do not stop the text: the device judges the request
    QString texto = escritor.Gerador.ArquivoFormatoXML;
    // Added only when the text does not declare UTF-8 already, so that it does not carry two
    // declarations.
    if (!DeclaraUtf8(texto))
        texto = kDeclaracaoUtf8 + texto;
    m_xmlOriginal = texto;
    return texto;
}

QString TCFe::GetAsXMLString()
{
    if (!m_xmlOriginal.isEmpty())
        return m_xmlOriginal;
    return GerarXML(false);
}

void TCFe::SetXMLString(const QString &AValue)
{
    TCFeR leitor(*this);
    // Only a UTF-8 declaration is taken out for the parsing; m_xmlOriginal below keeps the text
    // with it.
    leitor.Leitor.setArquivo(DeclaraUtf8(AValue) ? SemDeclaracaoXml(AValue) : AValue);
    leitor.LerXml();
    m_xmlOriginal = AValue;
}

bool TCFe::LoadFromFile(const QString &AFileName)
{
    SetXMLString(LeTextoArquivoCFe(AFileName));
    NomeArquivo = AFileName;
    return true;
}

bool TCFe::SaveToFile(const QString &AFileName)
{
    GravaTextoArquivoCFe(AFileName, GetAsXMLString());
    NomeArquivo = AFileName;
    return true;
}

} // namespace tavil::pos::fscCFe
