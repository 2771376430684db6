/*
 * Turns an NF-e tree into INI text and back. Reading passes through CarregarIniArgumento, which
 * accepts inline text or a file name, and then a Leitor that the section readers query in turn;
 * writing collects keys in one Escritor, whose text is returned at the end. Leitor settles
 * alternative key names before a value is converted, and Escritor formats a value before storing
 * it.
 */
#include "fiscal/nfe/ini/nfe_ini.h"

#include <QFile>
#include <QFileInfo>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/nfe/ini/nfe_ini_internal.h"
#include "fiscal/nfe/nfe_componente.h"
#include "platform/core/cp1252.h"

namespace tavil::fiscal {

namespace ini {

QString Leitor::str(const QString &secao, Chaves chaves, const QString &padrao) const
{
    // Names are tried in the order given and the first key that exists wins, even with an empty
    // value; padrao serves only when none exists.
    for (const char *chave : chaves) {
        const QString nome = QLatin1String(chave);
        if (m_ini.ChaveExiste(secao, nome))
            return m_ini.Ler(secao, nome);
    }
    return padrao;
}

bool Leitor::presente(const QString &secao, Chaves chaves) const
{
    // "FIM" stands in for a missing key, so missing, empty and a literal "FIM" all count as not
    // present.
    const QString valor = str(secao, chaves, QStringLiteral("FIM"));
    return !valor.isEmpty() && valor != QLatin1String("FIM");
}

int Leitor::inteiro(const QString &secao, Chaves chaves, int padrao) const
{
    return IniInteiro(str(secao, chaves), padrao);
}

int Leitor::inteiroEstrito(const QString &secao, Chaves chaves) const
{
    return IniInteiroEstrito(str(secao, chaves));
}

Currency Leitor::dec(const QString &secao, Chaves chaves, Currency padrao) const
{
    return IniDecimal(str(secao, chaves), padrao);
}

double Leitor::dbl(const QString &secao, Chaves chaves, double padrao) const
{
    return IniDouble(str(secao, chaves), padrao);
}

TDateTime Leitor::data(const QString &secao, Chaves chaves) const
{
    // A missing key reaches IniData as "0", while an existing empty key reaches it as empty text.
    return IniData(str(secao, chaves, QStringLiteral("0")));
}

void Escritor::str(const QString &secao, const char *chave, const QString &valor)
{
    // A raw line break would end the INI line early; a value of two lines becomes
    // first\x0D\x0Asecond on one line.
    QString texto = valor;
    texto.replace(QLatin1Char('\r'), QStringLiteral("\\x0D"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\x0A"));
    ini.Escrever(secao, QLatin1String(chave), texto);
}

void Escritor::inteiro(const QString &secao, const char *chave, long long valor)
{
    ini.Escrever(secao, QLatin1String(chave), QString::number(valor));
}

void Escritor::dec(const QString &secao, const char *chave, Currency valor)
{
    ini.Escrever(secao, QLatin1String(chave), IniTextoDecimal(valor));
}

void Escritor::dbl(const QString &secao, const char *chave, double valor)
{
    ini.Escrever(secao, QLatin1String(chave), IniTextoDecimal(valor));
}

void Escritor::data(const QString &secao, const char *chave, TDateTime valor)
{
    ini.Escrever(secao, QLatin1String(chave), IniTextoData(valor));
}

void Escritor::dataHora(const QString &secao, const char *chave, TDateTime valor)
{
    ini.Escrever(secao, QLatin1String(chave), IniTextoDataHora(valor));
}

} // namespace ini

namespace {

bool ehTextoIni(const QString &argumento)
{
    // The three characters may stand anywhere and in any order; this is a quick test, not a parse.
    return argumento.contains(QLatin1Char('[')) && argumento.contains(QLatin1Char(']')) &&
           argumento.contains(QLatin1Char('='));
}

QString lerArquivo(const QString &nome)
{
    if (!QFileInfo(nome).isFile())
        throw EFscException(QStringLiteral("Arquivo: %1 não encontrado.").arg(nome));
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EFscException(QStringLiteral("Arquivo: %1 não encontrado.").arg(nome));
    QByteArray bytes = arquivo.readAll();
    // The UTF-8 byte order mark is dropped, otherwise it would stick to the first section name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return platform::fromUtf8OrCp1252(bytes);
}

} // namespace

TNFeIniTexto CarregarIniArgumento(const QString &argumento)
{
    // Tested before the XML check, since INI values may themselves contain "<" and ">".
    if (ehTextoIni(argumento))
        return TNFeIniTexto(argumento, TNFeIniTexto::Escapes::Trocar);
    const bool pareceXml = argumento.contains(QLatin1Char('<')) && argumento.contains(QLatin1Char('>'));
    // A file name may have at most 254 characters; empty, longer or XML-like arguments fall
    // through to the exception.
    if (!argumento.isEmpty() && !pareceXml && argumento.size() < 255)
        return TNFeIniTexto(lerArquivo(argumento));
    throw EFscException(QStringLiteral("String INI informada não é válida."));
}

TConfigNFeIni ConfigNFeIni(const TConfiguracoesNFe &configuracoes)
{
    // The values follow the declaration order of TConfigNFeIni's fields.
    return {configuracoes.Geral.VersaoDF, TipoEmissaoToStr(configuracoes.Geral.FormaEmissao).toInt(),
            configuracoes.WebServices.Ambiente, configuracoes.Geral.ModeloDF};
}

void LerNFeIni(TNFe &nfe, const QString &AIniString, const TConfigNFeIni &config)
{
    // Loading comes before the tree is touched, so a refused argument leaves nfe unchanged.
    const TNFeIniTexto texto = CarregarIniArgumento(AIniString);
    const ini::Leitor leitor(texto, config);
    ini::lerCabecalho(leitor, nfe);
    ini::lerAutXML(leitor, nfe);
    ini::lerItens(leitor, nfe);
    ini::lerFechamento(leitor, nfe);
}

QString GerarNFeIni(const TNFe &nfe, const TConfigNFeIni &config)
{
    // Checked before anything is written, so an invalid key yields the exception and no partial
    // text.
    if (!ChaveAcessoValida(nfe.infNFe.ID))
        throw EFscNFeException(ModeloDFToPrefixo(config.ModeloDF) +
                               QStringLiteral(" Inconsistente para gerar INI. Chave Inválida."));
    ini::Escritor escritor;
    ini::escreverCabecalho(escritor, nfe);
    ini::escreverItens(escritor, nfe);
    ini::escreverFechamento(escritor, nfe);
    return escritor.ini.Texto();
}

} // namespace tavil::fiscal
