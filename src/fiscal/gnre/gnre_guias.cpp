/*
 * Takes each guide from its data to the text that is sent, and from stored text back to data. A
 * guide generates its XML, prepares it, validates it, saves it and mails it, and keeps two texts
 * in step: the original and the prepared one, which is rebuilt on demand when empty. The list
 * applies these steps to its guides in order and cuts loaded text into one guide per piece.
 * Configuration, file writing, mail and printing are reached through the component that owns the
 * list.
 */
#include "fiscal/gnre/gnre_guias.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre/gnre_ini.h"
#include "fiscal/gnre/gnre_lote.h"
#include "platform/xml/schema_validator.h"
#include "platform/xml/signature_verifier.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::gnre {

Guia::Guia(TGuias &lista) : m_lista(lista) {}

void Guia::SetXMLOriginal(const QString &xml)
{
    m_xmlOriginal = xml;
    // Clearing the prepared text keeps XMLAssinado from returning a text that belongs to earlier
    // content; its next call prepares the guide again.
    if (xml.toLower().contains(QLatin1String("<signature")))
        m_xmlAssinado = xml;
    else
        m_xmlAssinado.clear();
}

QString Guia::XMLAssinado()
{
    // Preparing generates the XML anew from the guide's data, so a text kept by LerXML is replaced
    // by the writer's output.
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

QString Guia::NumID() const
{
    return shared::ApenasNumeros(m_gnre.c42_identificadorGuia);
}

QString Guia::CalcularNomeArquivo() const
{
    // The name depends on the digits alone: an identifier "12.345-6" gives "123456-gnre.xml".
    const QString id = NumID();
    if (id.isEmpty())
        throw EFscGNREException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return id + QStringLiteral("-gnre.xml");
}

QString Guia::CalcularPathArquivo()
{
    TConfiguracoesGNRE &conf = m_lista.FscGNRE().Configuracoes();
    const TDateTime data = conf.Arquivos.EmissaoPathGNRE ? m_gnre.c14_dataVencimento : TDateTime::now();
    QString pasta =
        conf.GetPathGNRE(data, m_gnre.c03_idContribuinteEmitente, m_gnre.c17_inscricaoEstadualEmitente);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString Guia::CalcularNomeArquivoCompleto(const QString &nomeArquivo, const QString &pathArquivo)
{
    const QString nome = nomeArquivo.isEmpty() ? CalcularNomeArquivo() : nomeArquivo;
    QString pasta = pathArquivo;
    // A given folder only receives the slash it lacks, while the default folder already ends in
    // one: "/tmp/g" and "a.xml" give "/tmp/g/a.xml".
    if (pasta.isEmpty())
        pasta = CalcularPathArquivo();
    else if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + nome;
}

void Guia::gravarSeLigado(const QString &texto)
{
    TFscGNRE &owner = m_lista.FscGNRE();
    if (!owner.Configuracoes().Base.Dados.Arquivos.Salvar)
        return;
    // The first save fixes the name and later ones reuse it, so the generated and the prepared
    // text go to the same path. A guide loaded from a file already has that file's path here.
    // Without a name, an identifier with no digits raises an exception, which also ends the
    // GerarXML or Assinar call that led here.
    if (NomeArq.isEmpty())
        NomeArq = CalcularNomeArquivoCompleto();
    owner.Gravar(NomeArq, texto);
}

QString Guia::GerarXML()
{
    TConfiguracoesGNRE &conf = m_lista.FscGNRE().Configuracoes();
    // Options and version are taken from the configuration at each generation, so a changed
    // setting acts from the next call on.
    AplicaOpcoesGeral(conf.Base.Dados.Geral, m_writer.Gerador.Opcoes);
    m_writer.Versao = conf.Geral.VersaoDF;
    m_writer.GerarXml();
    SetXMLOriginal(m_writer.Gerador.ArquivoFormatoXML);
    m_alertas = m_writer.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
    gravarSeLigado(m_xmlOriginal);
    return m_xmlOriginal;
}

void Guia::Assinar()
{
    TFscGNRE &owner = m_lista.FscGNRE();
    // Only an identifier of 14 digits, the length of a CNPJ, is compared with the certificate; an
    // 11-digit CPF skips the check. An empty answer from the comparison means acceptance, any
    // other text is the reason for refusal.
    if (shared::ApenasNumeros(m_gnre.c03_idContribuinteEmitente).size() == 14) {
        const QString recusa =
            ConfereCNPJCertificado(m_gnre.c03_idContribuinteEmitente, owner.CNPJCertificadoCarregado());
        if (!recusa.isEmpty())
            throw EFscException(recusa);
    }
    QString texto = GerarXML();
    // An existing declaration is removed before the UTF-8 one is put in front, because XML allows
    // a single declaration, at the very start.
    if (!DeclaraUTF8(texto))
        texto = kDeclaracaoUTF8 + RemoveDeclaracao(texto);
    // Both texts are assigned directly: SetXMLOriginal would clear the prepared text, as this one
    // has no signature.
    m_xmlAssinado = texto;
    m_xmlOriginal = texto;
    if (!owner.Configuracoes().Arquivos.SalvarApenasGNREProcessadas)
        gravarSeLigado(m_xmlAssinado);
}

void Guia::Validar()
{
    TFscGNRE &owner = m_lista.FscGNRE();
    TConfiguracoesGNRE &conf = owner.Configuracoes();
    QString xml = XMLAssinado();
    // Takes just the GNRE element when the text has one with a namespace. The 7 is the length of
    // "</GNRE>": with ini 38 and fim 500, mid takes 469 characters and includes the end tag.
    // Without an end tag, -1 takes everything up to the end.
    const qsizetype ini = xml.indexOf(QLatin1String("<GNRE xmlns"));
    if (ini >= 0) {
        const qsizetype fim = xml.indexOf(QLatin1String("</GNRE>"), ini);
        xml = xml.mid(ini, fim < 0 ? -1 : fim + 7 - ini);
    } else {
        // The schema package defines the batch as its root: the guide is validated as a one-guide batch.
        xml = MontarLoteGNRE({RemoveDeclaracao(xml)}, conf.Geral.VersaoDF, owner.GetNameSpaceURI());
    }
    const QString schema =
        owner.GerarNomeArqSchema(TLayOutGNRE::LayGNRERecepcao, VersaoGNREParaNumero(conf.Geral.VersaoDF));
    QString mensagem;
    bool ok = false;
    // A schema that isn't found counts as a failed validation, with its own message, rather than
    // as a pass.
    if (schema.isEmpty())
        mensagem =
            QStringLiteral("Schema não encontrado para a versão ") + VersaoGNREParaTexto(conf.Geral.VersaoDF);
    else
        ok = platform::ValidaSchemaXml(xml, schema, mensagem);
    if (ok)
        return;
    // Two messages are kept: the short one with the receipt code and the writer's alerts, and the
    // full one that adds the schema's message. ExibirErroSchema picks only which of them is
    // thrown; both can be read afterwards.
    m_erroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") +
                      QString::number(m_gnre.c02_receita) + QLatin1Char('\n') + m_alertas;
    m_erroValidacaoCompleto = m_erroValidacao + QLatin1Char('\n') + mensagem;
    throw EFscGNREException(conf.Base.Dados.Geral.ExibirErroSchema ? m_erroValidacaoCompleto
                                                                   : m_erroValidacao);
}

bool Guia::VerificarAssinatura()
{
    // Unlike Validar, a failure here returns false and leaves its text in ErroValidacao, where the
    // list collects it. An empty prepared text is first built, so exceptions from Assinar can
    // still pass through.
    QString mensagem;
    if (platform::VerificaAssinaturaXml(XMLAssinado(), QStringLiteral("infGNRE"), mensagem))
        return true;
    m_erroValidacao = QStringLiteral("Falha na validação da assinatura da nota: ") +
                      QString::number(m_gnre.c02_receita) + QLatin1Char('\n') + mensagem;
    return false;
}

bool Guia::LerXML(const QString &xml)
{
    // The text is kept before it is parsed, so it stays available even when the reader returns
    // false. The version comes from the configuration, not from the text.
    SetXMLOriginal(xml);
    m_reader.Leitor.setArquivo(xml);
    m_reader.Versao = m_lista.FscGNRE().Configuracoes().Geral.VersaoDF;
    return m_reader.LerXml();
}

bool Guia::LerArqIni(const QString &iniString)
{
    LerGNReIni(m_gnre, iniString);
    // Generating at once keeps the XML in line with the data just read, and saves it too when
    // saving is on.
    GerarXML();
    return true;
}

QString Guia::GerarGNReIni() const
{
    return gnre::GerarGNReIni(m_gnre);
}

bool Guia::GravarXML(const QString &nomeArquivo, const QString &pathArquivo)
{
    // An existing text is written as it stands. After changing the data through GNRE(), call
    // GerarXML first, or the file gets the earlier content.
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
    return m_lista.FscGNRE().Gravar(NomeArq, m_xmlOriginal);
}

bool Guia::GravarStream(QIODevice &destino)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // A buffer is emptied first, since a shorter text written over a longer one would leave the
    // old tail behind it.
    if (auto *buffer = qobject_cast<QBuffer *>(&destino))
        buffer->buffer().clear();
    if (!destino.isOpen() && !destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    destino.seek(0);
    // Compares bytes, not characters: "ç" is one character but two bytes in UTF-8.
    const QByteArray bytes = m_xmlOriginal.toUtf8();
    return destino.write(bytes) == bytes.size();
}

void Guia::EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem,
                       bool enviaPDF, const QStringList &cc, const QStringList &anexos)
{
    TFscGNRE &owner = m_lista.FscGNRE();
    if (!owner.MAIL)
        throw EFscGNREException(QStringLiteral("Componente ZAVoRaza não associado"));
    QStringList lista = anexos;
    QBuffer stream;
    GravarStream(stream);
    if (enviaPDF && owner.GNREGuia()) {
        // The PDF must be on disk before the mail is built. It is attached by the path put
        // together below, so the printing component has to write it as the identifier's digits
        // plus "-guia.pdf" in PathPDF.
        owner.GNREGuia()->ImprimirGuiaPDF();
        QString pasta = owner.GNREGuia()->PathPDF();
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        lista << pasta + NumID() + QStringLiteral("-guia.pdf");
    }
    // The XML is attached from memory under a name ending in "-guia.xml", while the saved file
    // ends in "-gnre.xml".
    owner.EnviarEmail(para, assunto, mensagem, cc, lista, stream.data(),
                      NumID() + QStringLiteral("-guia.xml"));
}

void Guia::Imprimir()
{
    m_lista.Imprimir();
}

void Guia::ImprimirPDF()
{
    m_lista.ImprimirPDF();
}

Guia &TGuias::Add()
{
    // Each guide has its own allocation, so its address survives growth of the vector. That
    // matters because its writer and reader are built on its own m_gnre and callers hold the
    // returned reference.
    m_itens.push_back(std::make_unique<Guia>(*this));
    return *m_itens.back();
}

Guia &TGuias::Insert(int indice)
{
    // An index out of range is pulled to the nearest end: with three guides, -1 inserts at 0 and 9
    // appends at 3.
    const int i = std::clamp(indice, 0, Count());
    return **m_itens.insert(m_itens.begin() + i, std::make_unique<Guia>(*this));
}

Guia &TGuias::Items(int indice)
{
    if (indice < 0 || indice >= Count())
        throw EFscGNREException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    return *m_itens[std::size_t(indice)];
}

void TGuias::GerarGNRE()
{
    for (auto &g : m_itens)
        g->GerarXML();
}

void TGuias::Assinar()
{
    for (auto &g : m_itens)
        g->Assinar();
}

void TGuias::Validar()
{
    // The first invalid guide throws, and the ones after it are not validated.
    for (auto &g : m_itens)
        g->Validar();
}

bool TGuias::VerificarAssinatura(QString &erros)
{
    erros.clear();
    bool ok = true;
    // Goes through the whole list even after a failure, so `erros` gets one entry per failing
    // guide; an empty list gives true.
    for (auto &g : m_itens) {
        if (!g->VerificarAssinatura()) {
            ok = false;
            erros += g->ErroValidacao() + QLatin1Char('\n');
        }
    }
    return ok;
}

bool TGuias::ValidarRegrasdeNegocios(QString &erros)
{
    erros.clear();
    for (auto &g : m_itens) {
        if (!g->ValidarRegrasdeNegocios())
            erros += g->ErroRegrasdeNegocios() + QLatin1Char('\n');
    }
    return true;
}

void TGuias::Imprimir()
{
    if (!m_owner.GNREGuia())
        throw EFscGNREException(QStringLiteral("Componente FGNREGuia não associado."));
    m_owner.GNREGuia()->ImprimirGuia(nullptr);
}

void TGuias::ImprimirPDF()
{
    if (!m_owner.GNREGuia())
        throw EFscGNREException(QStringLiteral("Componente FGNREGuia não associado."));
    m_owner.GNREGuia()->ImprimirGuiaPDF(nullptr);
}

bool TGuias::LoadFromFile(const QString &caminhoArquivo, bool gerarGNRE)
{
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EFscGNREException(QStringLiteral("Arquivo: %1 não encontrado.").arg(caminhoArquivo));
    // Remembers where the new guides start, so that those already in the list keep their own file
    // names.
    const int antes = Count();
    if (!LoadFromString(DecodificaXml(f.readAll()), gerarGNRE))
        return false;
    for (int i = antes; i < Count(); ++i)
        m_itens[std::size_t(i)]->NomeArq = caminhoArquivo;
    return true;
}

bool TGuias::LoadFromStream(QIODevice &origem, bool gerarGNRE)
{
    // Reads from the beginning, wherever the caller left the position.
    origem.seek(0);
    return LoadFromString(DecodificaXml(origem.readAll()), gerarGNRE);
}

bool TGuias::LoadFromString(const QString &xmlString, bool gerarGNRE)
{
    const QString fimGuias = QStringLiteral("</guias>");
    const QString fimProc = QStringLiteral("</GNREProc>");
    QString resto = xmlString;
    // Each round cuts one guide, up to and including the end tag: with "</guias>" at 100, the
    // piece is the first 108 characters. "</GNREProc>" is preferred while the rest contains one,
    // because cutting at the inner "</guias>" would split the enclosing element. Text after the
    // last "</guias>" is ignored.
    while (resto.contains(fimGuias)) {
        const QString &fim = resto.contains(fimProc) ? fimProc : fimGuias;
        const qsizetype p = resto.indexOf(fim) + fim.size();
        const QString pedaco = resto.left(p);
        resto = resto.mid(p).trimmed();
        Guia &g = Add();
        g.LerXML(pedaco);
        if (gerarGNRE)
            g.GerarXML();
    }
    // Guides are appended to those already present, and the result tells whether the list holds
    // any.
    return Count() > 0;
}

bool TGuias::LoadFromIni(const QString &iniString)
{
    Add().LerArqIni(iniString);
    return Count() > 0;
}

QString TGuias::GerarIni() const
{
    // Only the first guide is written; an empty list gives an empty text.
    return m_itens.empty() ? QString() : m_itens.front()->GerarGNReIni();
}

bool TGuias::GravarXML(const QString &pathNomeArquivo)
{
    bool ok = true;
    // A bare "a.xml" leaves the folder empty and so selects the default one. "/tmp/g/" has no file
    // name, so each guide uses its own name in that folder. An empty argument leaves both to the
    // guide.
    const QFileInfo info(pathNomeArquivo);
    const QString nome = pathNomeArquivo.isEmpty() ? QString() : info.fileName();
    const QString pasta = pathNomeArquivo.contains(QLatin1Char('/')) ? info.path() : QString();
    for (auto &g : m_itens) {
        // Stops at the first guide that couldn't be written.
        if (!ok)
            break;
        ok = g->GravarXML(nome, pasta);
    }
    return ok;
}

} // namespace tavil::fiscal::gnre
