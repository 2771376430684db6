/*
 * Wraps a register text file in a signed XML document. GravaXML runs the whole path: it reads the
 * file, normalises its line ends with LeArquivoTexto, builds the document with MontaMenuFiscalXml,
 * signs it with AssinaMenuFiscal and saves the result. The document is built as bytes, decoded
 * from Windows-1252 for the signer and encoded again on saving. Failures leave as exceptions.
 */
#include "fiscal/paf/menu_fiscal_xml.h"

#include "platform/core/cp1252.h"
#include "platform/xml/assinatura_xml.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace tavil::fiscal::paf {

namespace {

QByteArray atributo(const QString &valor)
{
    // Escaping protects the double-quoted attribute. Latin-1 and Windows-1252 share the codes of
    // the accented letters, so these survive the later decoding.
    return valor.toHtmlEscaped().toLatin1();
}

[[noreturn]] void falha(const QString &mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}

} // namespace

QByteArray LeArquivoTexto(const QByteArray &bytes)
{
    QByteArray r;
    r.reserve(bytes.size() + 2);
    qsizetype inicio = 0;
    const qsizetype n = bytes.size();
    while (inicio < n) {
        qsizetype fim = inicio;
        while (fim < n && bytes[fim] != '\r' && bytes[fim] != '\n')
            ++fim;
        r += bytes.mid(inicio, fim - inicio);
        r += "\r\n";
        // Takes CR LF as a single ending; otherwise its LF would add an empty line.
        if (fim < n && bytes[fim] == '\r' && fim + 1 < n && bytes[fim + 1] == '\n')
            ++fim;
        // After a final line ending this reaches n, so no extra empty line is added.
        inicio = fim + 1;
    }
    return r;
}

QByteArray MontaMenuFiscalXml(const QString &nroArquivo, const QByteArray &conteudo, const QDateTime &momento,
                              const QString &espacoNomes)
{
    QByteArray x;
    x += "<menuFiscal xmlns=\"" + atributo(espacoNomes) + "\">\r\n";
    x += "<arquivo nroArquivo=\"" + atributo(nroArquivo) + "\" data=\"" +
         momento.date().toString(QStringLiteral("ddMMyyyy")).toLatin1() + "\" hora=\"" +
         momento.time().toString(QStringLiteral("HHmmss")).toLatin1() +
         "\" arqBD=\"Banco de dados local\" arqSist=\"PAF-NFC-e Local\">\r\n";
    // The Base64 alphabet has no "]", so the content cannot close the CDATA section early.
    x += "<![CDATA[" + conteudo.toBase64() + "\r\n";
    x += "]]>\r\n";
    x += "</arquivo>\r\n";
    x += "</menuFiscal>\r\n";
    return x;
}

QString AssinaMenuFiscal(const QByteArray &xml, const platform::CertificadoA1 &certificado)
{
    return platform::AssinaXmlDocumentoSha256(platform::fromCp1252(xml), certificado);
}

void GravaXML(const QString &sTipodoc, const QString &sCaminhoNomeXML, const QString &sCaminhoENome,
              const platform::CertificadoA1 &certificado, const QString &espacoNomes,
              const QDateTime &momento)
{
    QFile texto(sCaminhoENome);
    if (!texto.open(QIODevice::ReadOnly))
        falha(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(sCaminhoENome));
    const QByteArray conteudo = LeArquivoTexto(texto.readAll());
    texto.close();
    if (espacoNomes.trimmed().isEmpty())
        falha(QStringLiteral("O namespace do Menu Fiscal não está configurado."));
    // An older XML of this name belongs to an older text: it goes, so that no stale or unsigned XML is left.
    QFile::remove(sCaminhoNomeXML);
    // Signing ends before the output is opened, so an exception from it creates no file.
    const QString assinado =
        AssinaMenuFiscal(MontaMenuFiscalXml(sTipodoc, conteudo, momento, espacoNomes), certificado);
    QSaveFile saida(sCaminhoNomeXML);
    if (!saida.open(QIODevice::WriteOnly))
        falha(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(sCaminhoNomeXML));
    saida.write(platform::toCp1252(assinado) + "\r\n");
    // QSaveFile puts the file under its final name only here, and commit also fails if an earlier
    // write did.
    if (!saida.commit())
        falha(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(sCaminhoNomeXML));
}

} // namespace tavil::fiscal::paf
