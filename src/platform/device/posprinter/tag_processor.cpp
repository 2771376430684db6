/*
 * Keeps the list of known tags and rewrites text by replacing each one with what the callbacks
 * answer. Decoding scans from left to right and calls itself for the content of a block, so inner
 * tags are resolved before the block that holds them. Only the outermost level reports its pieces
 * through OnAdicionarBlocoResposta, in output order. Tags must be registered before decoding,
 * because unknown ones are treated as text.
 */
#include "platform/device/posprinter/tag_processor.h"

namespace tavil::platform::posprinter {

void TFscTagProcessor::AddTags(const QByteArrayList &nomes, const QStringList &ajudas, bool bloco)
{
    // A help list shorter than the names leaves the remaining tags with empty help.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        AddTag(nomes.at(i), i < ajudas.size() ? ajudas.at(i) : QString(), bloco);
}

void TFscTagProcessor::AddTag(const QByteArray &nome, const QString &ajuda, bool bloco)
{
    m_tags.push_back(Tag{nome.toLower(), ajuda, bloco});
}

// Expects `nome` in lower case. The kind is part of the key, and the first match in registration
// order wins.
const TFscTagProcessor::Tag *TFscTagProcessor::achar(const QByteArray &nome, bool bloco) const
{
    for (const Tag &t : m_tags)
        if (t.bloco == bloco && t.nome == nome)
            return &t;
    return nullptr;
}

void TFscTagProcessor::RetornarTags(QStringList &lista, bool incluiAjuda) const
{
    lista.clear();
    for (const Tag &t : m_tags) {
        QString linha = QString::fromLatin1(t.nome);
        if (t.bloco)
            linha += QStringLiteral(" - Bloco");
        if (incluiAjuda)
            linha += QStringLiteral(" - ") + t.ajuda;
        lista << linha;
    }
}

QByteArray TFscTagProcessor::DecodificarTagsFormatacao(const QByteArray &texto)
{
    if (!TraduzirTags)
        return texto;
    return decodificar(texto, true);
}

QByteArray TFscTagProcessor::decodificar(const QByteArray &texto, bool externo)
{
    QByteArray out;
    // Pieces inside a block are not reported one by one; the finished block is reported once by
    // the outer call, otherwise its content would be delivered twice.
    const auto append = [&](const QByteArray &parte) {
        out += parte;
        if (externo && OnAdicionarBlocoResposta && !parte.isEmpty())
            OnAdicionarBlocoResposta(parte);
    };
    // Used only to find and compare tags. Lower-casing keeps the byte count, so positions found
    // here also fit `texto`, from which content is taken with its case intact.
    const QByteArray lower = texto.toLower();
    qsizetype pos = 0;
    while (pos < texto.size()) {
        const qsizetype firstLt = texto.indexOf('<', pos);
        const qsizetype gt = firstLt < 0 ? -1 : texto.indexOf('>', firstLt);
        if (gt < 0) {
            append(texto.mid(pos));
            break;
        }
        // In "a < b <n>" the tag starts at the second "<", and "a < b " goes out as text.
        const qsizetype lt = texto.lastIndexOf('<', gt);
        if (lt > pos)
            append(texto.mid(pos, lt - pos));
        const QByteArray tag = lower.mid(lt, gt - lt + 1);
        pos = gt + 1;
        if (achar(tag, true)) {
            const QByteArray fecho = "</" + tag.mid(1);
            // In "<ce>Oi</ce>" the content starts at 4, the closing tag is found at 6 and scanning
            // resumes at 11. The closing tag is consumed here, so it does not also act as the
            // simple tag "</ce>".
            const qsizetype fim = lower.indexOf(fecho, pos);
            if (fim < 0)
                continue; // no closing tag: the opening one disappears
            const QByteArray conteudo = texto.mid(pos, fim - pos);
            pos = fim + fecho.size();
            // The content goes out undecoded, inner tags included, while the enclosing pair is
            // dropped.
            if (IgnorarTags || tag == "<ignorar_tags>") {
                append(conteudo);
                continue;
            }
            const QByteArray decodificado = decodificar(conteudo, false);
            append(OnTraduzirTagBloco ? OnTraduzirTagBloco(tag, decodificado) : decodificado);
            continue;
        }
        if (achar(tag, false)) {
            // With IgnorarTags on, a simple tag is removed without being replaced.
            if (!IgnorarTags && OnTraduzirTag)
                append(OnTraduzirTag(tag));
            continue;
        }
        append(tag);
    }
    return out;
}

} // namespace tavil::platform::posprinter
