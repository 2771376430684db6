#pragma once

#include <array>
#include <vector>

#include <QString>
#include <QVariant>

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/enums/layer_enums.h"
#include "platform/core/currency.h"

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
    // The current group as text (empty when there is none).
    QString Grupo() const;
    // Makes the text the current group; the same text as Arquivo reads the whole document.
    void setGrupo(const QString &texto);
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
    // CNPJ, or CPF when that is empty.
    QString rCampoCNPJCPF(const QString &TAGparada = {});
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
    xmlNode *m_grupo = nullptr;
};

// Conversion of a field's text by kind, as TLeitor reads it (exposed for the other readers).
QVariant ConverteCampoLido(TfscTipoCampo Tipo, const QString &valor, const QString &tag);
// A decimal field's text as money, read exactly and rounded to four places half to even. Empty or not a
// number reads 0 (as ConverteCampoLido); a number beyond the money range, NaN or infinity throws
// EConversaoErro naming the tag and the text.
platform::Currency ConverteDecimalLido(TfscTipoCampo Tipo, const QString &valor, const QString &tag);

} // namespace tavil::fiscal
