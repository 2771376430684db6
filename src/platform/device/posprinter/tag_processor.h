#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavil::platform::posprinter {

// Turns text with formatting tags into output: a tag runs from a "<" to the next ">" (the last "<" before
// it), compared in lower case. Registered simple tags are replaced by what OnTraduzirTag answers, block
// tags (up to the next closing tag of the same name) by what OnTraduzirTagBloco answers for their already
// decoded content; unregistered tags stay as text, lower-cased.
class TFscTagProcessor
{
public:
    struct Tag
    {
        QByteArray nome; // lower case, with "<" and ">"
        QString ajuda;
        bool bloco = false;
    };

    void AddTags(const QByteArrayList &nomes, const QStringList &ajudas, bool bloco);
    void AddTag(const QByteArray &nome, const QString &ajuda, bool bloco = false);
    const std::vector<Tag> &Tags() const { return m_tags; }

    QByteArray DecodificarTagsFormatacao(const QByteArray &texto);
    // One line per tag: the name, " - Bloco" for block tags, " - " and the help text when asked.
    void RetornarTags(QStringList &lista, bool incluiAjuda) const;

    bool TraduzirTags = true;
    bool IgnorarTags = false;

    std::function<QByteArray(const QByteArray &tag)> OnTraduzirTag;
    std::function<QByteArray(const QByteArray &tag, const QByteArray &conteudo)> OnTraduzirTagBloco;
    std::function<void(const QByteArray &parte)> OnAdicionarBlocoResposta;

private:
    QByteArray decodificar(const QByteArray &texto, bool externo);
    const Tag *achar(const QByteArray &nome, bool bloco) const;

    std::vector<Tag> m_tags;
};

} // namespace tavil::platform::posprinter
