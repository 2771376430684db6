#pragma once

#include <string_view>

#include <QAnyStringView>
#include <QString>
#include <QVariant>

#include <libxml/tree.h>

#include "fiscal/enums/layer_enums.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

// A field found by TLeitor::rCampos (its element is null when the group has none), read and converted
// exactly as TLeitor::rCampo and the readers' helpers read the field of that name: text trimmed of
// spaces and control characters, absent fields empty or 0.
class TCampoLido
{
public:
    TCampoLido(xmlNode *no, const char *nome) : m_no(no), m_nome(nome) {}
    bool presente() const { return m_no != nullptr; }
    // The field's text when it is one text node of ASCII characters, trimmed as texto trims it (texto is
    // then that text); false for every other field.
    bool textoAscii(std::string_view *texto) const;
    // The field's content before conversion: its text, or its inner XML when it holds elements.
    QString bruto() const;
    // (an absent field is answered here, without a call: a table reads many of them)
    QString texto() const { return m_no ? textoPresente() : QString(); }
    int inteiro() const { return m_no ? inteiroPresente() : 0; }
    platform::Currency decimal(TfscTipoCampo tipo) const
    {
        return m_no ? decimalPresente(tipo) : platform::Currency();
    }
    double real(TfscTipoCampo tipo) const { return m_no ? realPresente(tipo) : 0.0; }
    platform::TDateTime data(TfscTipoCampo tipo) const
    {
        return m_no ? dataPresente(tipo) : platform::TDateTime(0.0);
    }

private:
    // (only for a present field)
    QString textoPresente() const;
    int inteiroPresente() const;
    platform::Currency decimalPresente(TfscTipoCampo tipo) const;
    double realPresente(TfscTipoCampo tipo) const;
    platform::TDateTime dataPresente(TfscTipoCampo tipo) const;

    xmlNode *m_no;
    const char *m_nome;
};

// Conversion of a field's text by kind, as TLeitor reads it (exposed for the other readers).
QVariant ConverteCampoLido(TfscTipoCampo Tipo, const QString &valor, QAnyStringView tag);
// A decimal field's text as money, read exactly and rounded to four places half to even. Empty or not a
// number reads 0 (as ConverteCampoLido); a number beyond the money range, NaN or infinity throws
// EConversaoErro naming the tag and the text.
platform::Currency ConverteDecimalLido(TfscTipoCampo Tipo, const QString &valor, QAnyStringView tag);

namespace leitura_campo {

// Shared by the reader and its fields: a field's content as the reader takes it (its text, or its inner
// XML when it holds elements), and a decimal written as the layouts write it read straight into money
// (false for any other form, which goes the long way).
QString conteudoCampo(const xmlNode *no);
bool decimalEscrito(const xmlNode *no, platform::Currency *saida);

} // namespace leitura_campo

} // namespace tavil::fiscal
