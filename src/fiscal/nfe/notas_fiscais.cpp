/*
 * Keeps an ordered list of notes that share one component and runs whole-list work by looping over
 * them, leaving the actual XML, signature and file work to each note. Loading from a file or
 * stream decodes the bytes to text and ends in the string loader, which appends to what the list
 * already holds. Batch text is built from the notes' signed elements, signing where a signature is
 * missing. Printing goes through the component's DANFE object instead of the notes. Failures
 * surface either as exceptions or as a false result with the texts gathered in the caller's
 * string.
 */
#include "fiscal/nfe/notas_fiscais.h"

#include <stdexcept>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include "fiscal/nfe/xml/nfe_xml_texto.h"

namespace tavil::fiscal {

TNotasFiscais::TNotasFiscais(TNFeComponente &componente) : m_componente(componente) {}

// Shared bounds check for access and deletion. With three notes, 0 to 2 pass and 3 or -1 throws,
// so the conversion to an unsigned type never sees a negative value.
std::size_t TNotasFiscais::verificado(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw std::out_of_range("Índice da lista fora dos limites (" + std::to_string(indice) + ")");
    return std::size_t(indice);
}

NotaFiscal &TNotasFiscais::Add()
{
    // Each note lives in its own allocation, so the returned reference survives growth of the
    // vector and ends only when that note is deleted or the list is cleared or destroyed.
    m_itens.push_back(std::make_unique<NotaFiscal>(m_componente));
    return *m_itens.back();
}

NotaFiscal &TNotasFiscais::Insert(int indice)
{
    // Count() itself is accepted here, unlike in verificado: inserting at 3 in a list of three
    // appends.
    if (indice < 0 || indice > Count())
        throw std::out_of_range("Índice da lista fora dos limites (" + std::to_string(indice) + ")");
    auto it = m_itens.insert(m_itens.begin() + indice, std::make_unique<NotaFiscal>(m_componente));
    return **it;
}

NotaFiscal &TNotasFiscais::Items(int indice)
{
    return *m_itens[verificado(indice)];
}

void TNotasFiscais::Delete(int indice)
{
    m_itens.erase(m_itens.begin() + std::ptrdiff_t(verificado(indice)));
}

void TNotasFiscais::GerarNFe()
{
    for (auto &nota : m_itens)
        nota->GerarXML();
}

QString TNotasFiscais::TextoDoLote(const QString &espacoNomes, const QString &versao, const QString &lote,
                                   const QString &indicador)
{
    const QString inicio = QStringLiteral("<enviNFe xmlns=\"") + espacoNomes +
                           QStringLiteral("\" versao=\"") + versao + QStringLiteral("\"><idLote>") +
                           lote.toHtmlEscaped() + QStringLiteral("</idLote>") + indicador;
    const QLatin1StringView fim("</enviNFe>");
    std::vector<QStringView> documentos;
    qsizetype tamanho = inicio.size() + fim.size();
    for (const auto &nota : m_itens) {
        // May sign the note as a side effect. The result is a view into that note's own signed
        // text, so no note may be changed or removed until the copying loop below is done.
        documentos.push_back(nota->NFeAssinada());
        tamanho += documentos.back().size();
    }
    QString texto;
    // The length was summed beforehand, so the batch, which can be large, is built in a single
    // allocation.
    texto.reserve(tamanho);
    texto += inicio;
    // The signed elements are copied character for character, since reformatting them could
    // invalidate their signatures.
    for (const QStringView d : documentos)
        texto += d;
    texto += fim;
    return texto;
}

void TNotasFiscais::Assinar()
{
    for (auto &nota : m_itens)
        nota->Assinar();
}

void TNotasFiscais::Validar()
{
    for (auto &nota : m_itens)
        nota->Validar();
}

bool TNotasFiscais::VerificarAssinatura(QString &erros)
{
    erros.clear();
    // An empty list counts as a failure here, whereas ValidarRegrasdeNegocios returns true for
    // one.
    if (m_itens.empty()) {
        erros = QStringLiteral("Nenhuma ") + m_componente.NomeModeloDFe() + QStringLiteral(" carregada");
        return false;
    }
    bool todas = true;
    for (auto &nota : m_itens) {
        if (!nota->VerificarAssinatura()) {
            todas = false;
            erros += nota->ErroValidacao() + QLatin1Char('\n');
        }
    }
    return todas;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(QString &erros)
{
    erros.clear();
    bool ok = true;
    for (auto &nota : m_itens) {
        if (nota->ValidarRegrasdeNegocios())
            continue;
        ok = false;
        if (!erros.contains(nota->ErroRegrasdeNegocios()))
            erros += nota->ErroRegrasdeNegocios() + QLatin1Char('\n');
    }
    return ok;
}

// Common gate of the printing methods: without a DANFE object they throw before any output starts.
TNFeDANFE &TNotasFiscais::ExigirDANFE()
{
    if (!m_componente.DANFE)
        throw EFscNFeException(QStringLiteral("Componente DANFE não associado."));
    return *m_componente.DANFE;
}

void TNotasFiscais::Imprimir()
{
    ExigirDANFE().ImprimirDANFE(nullptr);
}

void TNotasFiscais::ImprimirCancelado()
{
    ExigirDANFE().ImprimirDANFECancelado(nullptr);
}

void TNotasFiscais::ImprimirResumido()
{
    ExigirDANFE().ImprimirDANFEResumido(nullptr);
}

void TNotasFiscais::ImprimirPDF()
{
    ExigirDANFE().ImprimirDANFEPDF(nullptr);
}

void TNotasFiscais::ImprimirPDF(QIODevice &destino)
{
    ExigirDANFE().ImprimirDANFEPDF(destino, nullptr);
}

void TNotasFiscais::ImprimirResumidoPDF()
{
    ExigirDANFE().ImprimirDANFEResumidoPDF(nullptr);
}

void TNotasFiscais::ImprimirResumidoPDF(QIODevice &destino)
{
    ExigirDANFE().ImprimirDANFEResumidoPDF(destino, nullptr);
}

bool TNotasFiscais::LoadFromString(const QString &xml, bool gerarNFe)
{
    // Documents are cut by the parser; each keeps its text as written.
    PercorreDocumentosNFe(xml, [this, gerarNFe](const QString &documento) {
        NotaFiscal &nota = Add();
        nota.LerXML(documento);
        // Replaces the text just read with one written anew from the tree; without the flag the
        // note keeps the text it was loaded with.
        if (gerarNFe)
            nota.GerarXML();
    });
    return Count() > 0;
}

bool TNotasFiscais::LoadFromIni(const QString &AIniString)
{
    Add().LerArqIni(AIniString);
    return Count() > 0;
}

QString TNotasFiscais::GerarIni()
{
    return m_itens.empty() ? QString() : m_itens.front()->GerarNFeIni();
}

bool TNotasFiscais::LoadFromStream(QIODevice &origem, bool gerarNFe)
{
    // Random-access devices are read from the start whatever their current position; sequential
    // ones, such as sockets, cannot seek and give what is available from here on.
    if (!origem.isSequential())
        origem.seek(0);
    return LoadFromString(DecodificaXml(origem.readAll()), gerarNFe);
}

bool TNotasFiscais::LoadFromFile(const QString &arquivo, bool gerarNFe)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EFscNFeException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
    const QString texto = DecodificaXml(f.readAll());
    // Marks where the new notes begin, so only those receive the file name: with two notes held
    // and three loaded, indices 2 to 4 are named.
    const int antes = Count();
    const bool ok = LoadFromString(texto, gerarNFe);
    if (ok) {
        for (int i = antes; i < Count(); ++i)
            m_itens[std::size_t(i)]->setNomeArq(arquivo);
    }
    return ok;
}

bool TNotasFiscais::GravarXML(const QString &arquivo)
{
    QString pasta;
    QString nome;
    if (!arquivo.isEmpty()) {
        QString a = arquivo;
        // QFileInfo splits on "/" only outside Windows, so "notas\a.xml" must be normalised to
        // give folder "notas" and name "a.xml".
        a.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QFileInfo info(a);
        nome = info.fileName();
        // For a bare name path() would return "."; leaving the folder empty lets the note fall
        // back on the component's folder.
        if (a.contains(QLatin1Char('/')))
            pasta = info.path();
    }
    bool ok = true;
    for (auto &nota : m_itens) {
        // The first failed save ends the run, and later notes are not attempted. An empty list
        // returns true.
        if (!ok)
            break;
        ok = nota->GravarXML(nome, pasta);
    }
    return ok;
}

bool TNotasFiscais::GravarTXT(const QString &arquivo)
{
    QStringList entradas;
    for (auto &nota : m_itens)
        entradas.append(nota->GerarTXT());
    // With no notes, nothing is written and an existing file stays untouched.
    if (entradas.isEmpty())
        return false;
    entradas.removeAll(QString());
    // Added after the empty texts are dropped, so it is always the first line; three notes give
    // "NOTA FISCAL|3".
    entradas.prepend(QStringLiteral("NOTA FISCAL|") + QString::number(Count()));
    QString destino = arquivo;
    if (destino.isEmpty()) {
        QString pasta = m_componente.Configuracoes.Arquivos.PathSalvar.trimmed();
        if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        destino = pasta + QStringLiteral("NFe.TXT");
    }
    QFile f(destino);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFscNFeException(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(destino, f.errorString()));
    f.write((entradas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return true;
}

} // namespace tavil::fiscal
