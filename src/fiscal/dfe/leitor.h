#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QAnyStringView>
#include <QString>
#include <QVariant>

#include "fiscal/dfe/leitor_campo.h"
#include "fiscal/dfe/leitor_catalogo.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/enums/layer_enums.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

// A group found by TLeitor::rExtrai: empty when the group is absent; its text (the element with its
// start and end tags, namespaces declared) is made only when asked for.
class TLeitorGrupo
{
public:
    TLeitorGrupo() = default;
    explicit TLeitorGrupo(xmlNode *no) : m_no(no) {}
    bool isEmpty() const { return m_no == nullptr; }
    QString texto() const { return xmlExterno(m_no); }
    operator QString() const { return texto(); }
    xmlNode *no() const { return m_no; }

private:
    xmlNode *m_no = nullptr;
};

// The tag reader of the fiscal readers. The document is parsed once (no network, no DTD, entities not
// expanded); groups are then cut out level by level and fields and attributes read from the current
// group, by element name, converted by field kind. Names are matched on the element's local name, so
// namespace declarations and prefixes need not be removed first; CDATA, comments and character
// references never move text from one field to another.
class TLeitor
{
public:
    TLeitor();

    const QString &Arquivo() const { return m_arquivo; }
    void setArquivo(const QString &texto);
    // The same, with `arvore` taken as the parsed `texto` (made elsewhere of that very text), so the text is
    // not parsed again; its element names are made its dictionary's own copies, as the parser makes them
    // (the reader finds names by those copies). A tree without a dictionary is let go, and the text is
    // parsed when first read.
    void setArquivo(const QString &texto, XmlDocPtr arvore);
    // The current group as text (empty when there is none).
    QString Grupo() const;
    // Makes the text the current group; the same text as Arquivo reads the whole document.
    void setGrupo(const QString &texto);
    // The parsed Arquivo (null when it is empty or not well-formed); parsed on the first call. The tree is
    // not to be changed: the reader keeps its element names from the first reading.
    xmlDoc *Documento();
    // The parser's message when Arquivo is not well-formed XML (every read then finds nothing).
    const QString &ErroXML() const { return m_erro; }

    // Reads the file (UTF-8 or UTF-16 by its byte-order mark; without one UTF-8 when the bytes are
    // valid UTF-8, else Windows-1252); throws EFscException when the file cannot be read.
    bool CarregarArquivo(const QString &CaminhoArquivo);

    // The item-th element named TagInicio (which may carry attribute conditions such as
    // det nItem="2") inside the group of level nivel - 1, the group itself included; stored at level
    // nivel (1..10) and made the current group. Empty when there is none (the level keeps its value).
    TLeitorGrupo rExtrai(int nivel, const QString &TagInicio, const QString &TagFim = {}, int item = 1);
    // The first element named TAG (any case) in the current group, converted by Tipo. With TAGparada a
    // field that comes after the start of that element reads as absent.
    QVariant rCampo(TfscTipoCampo Tipo, const QString &TAG, const QString &TAGparada = {});
    // The field TAG as money, as ConverteDecimalLido reads the text rCampo finds (absent or empty: 0).
    platform::Currency rDecimal(TfscTipoCampo Tipo, const QString &TAG);
    // CNPJ, or CPF when that is empty.
    QString rCampoCNPJCPF(const QString &TAGparada = {});
    // Every field of the table in one pass over the current group: achados[i] is the first element
    // named nomes.nome(i) (any case), the group itself included, as rCampo finds it; null when absent.
    void rCampos(const TNomesCampos &nomes, xmlNode **achados) const;
    // True when the parsed document has no element named as any of the table's names, in any case: every
    // rExtrai and rCampo of those names then finds nothing. False when that is not known (no document
    // parsed yet, or a name of the table is not plain).
    bool NenhumNoDocumento(const TNomesCampos &nomes) const;
    // The attribute (given as "Id", "Id=" or "Reference URI=") of the first element that has it, at or
    // after the first element named Tag in the current group.
    QVariant rAtributo(const QString &Atributo, const QString &Tag = {});
    // Position (from 1) of the last occurrence of SubStr in S; 0 when none.
    static int PosLast(const QString &SubStr, const QString &S);

private:
    void garanteDocumento();
    xmlNode *noGrupo() const { return m_grupo; }

    QString m_arquivo;
    bool m_lido = false;
    QString m_erro;
    XmlDocPtr m_doc;
    std::vector<XmlDocPtr> m_docsGrupo; // documents parsed from texts given to setGrupo
    std::array<xmlNode *, 11> m_nivel{};
    // The last group rExtrai found at each level: where, under which name and as which item.
    struct Busca
    {
        xmlNode *base = nullptr;
        QString tag;
        int item = 0;
        xmlNode *achado = nullptr;
    };
    std::array<Busca, 11> m_busca{};
    // Group names already looked up in a document's dictionary (slots picked by where the name's text
    // lies).
    struct NomeInternado
    {
        char nome[48];
        qsizetype tamanho = -1;
        std::uint32_t geracao = 0; // the slot holds a name of the document of that generation
        const xmlDict *dicionario = nullptr;
        const xmlChar *internado = nullptr;
        bool caixaFeita = false; // caixa and exato hold the name's standing in the parsed document
        TCatalogoNomes::Caixa caixa = TCatalogoNomes::Caixa::Geral;
        const xmlChar *exato = nullptr;
    };
    std::vector<NomeInternado> m_internados; // 2^8 slots (the top 8 bits of a hash), made on first use
    std::uint32_t m_geracao = 1;             // counts the documents given, so that slots need no clearing
    // The element names of the parsed document (made on first use, or when a tree is given).
    const TCatalogoNomes &catalogo() const;
    mutable TCatalogoNomes m_catalogo;
    // The field tables resolved in the parsed document, by table number (null: not yet, or general).
    mutable std::vector<std::unique_ptr<TMapaCampos>> m_mapas;
    mutable std::vector<std::uint8_t> m_usosMapa; // 0 unused, 1 read once, 2 resolved
    // The table resolved in the parsed document; null while it is matched by name (read once so far,
    // unless `jaNaPrimeira`) or when it needs the general match.
    const TMapaCampos *mapaDe(const TNomesCampos &nomes, bool jaNaPrimeira) const;
    // The current group lies in the parsed document, which holds a dictionary.
    bool grupoNoDocumento() const { return m_grupo && m_doc && m_grupo->doc == m_doc.get() && m_doc->dict; }
    // The node lies in a document this reader parsed (every element name its dictionary's own copy).
    bool documentoProprio(const xmlNode *no) const;
    // The dictionary's copy of a plain ASCII name (no blank, no prefix); null when the document has no
    // element of that name. False when the name is not such a name.
    bool nomeInternado(const QString &nome, const xmlDict *dicionario, const xmlChar **internado);
    // How a field name (matched in any case) stands in the parsed document, kept by the name's slot.
    TCatalogoNomes::Caixa caixaDoCampo(const QString &nome, const xmlChar **exato);
    NomeInternado *slotDoNome(const QString &nome, const xmlDict *dicionario);
    // The element rCampo reads: the first named TAG (any case) in the current group; null when none.
    xmlNode *noDoCampo(const QString &TAG, const QString &TAGparada);
    xmlNode *m_grupo = nullptr;
};

} // namespace tavil::fiscal
