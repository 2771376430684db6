#pragma once

#include <QString>

#include "fiscal/nfe/model/nfe_document_tree.h"
#include "fiscal/nfe/rules/nfe_validation.h"

// Shared working state of the business-rule validation; the rule families live in their own files.
namespace tavil::fiscal::regras {

// One minute as a fraction of a day.
constexpr double kMinuto = 1.0 / (24 * 60);

struct Contexto
{
    const TNFe &nfe;
    const TConfigRegrasNegocio &config;
    platform::TDateTime agora; // the clock plus 5 minutes of tolerance
    QString erros;
    bool combustivelOutraUF = false; // an item of fuel consumed in another state (rule 772)

    bool nfce() const { return nfe.Ide.modelo == 65; }
    bool nfe55() const { return nfe.Ide.modelo == 55; }
    bool versao4() const { return nfe.infNFe.Versao >= 4.0; }
    bool finNormalOuComplementar() const
    {
        return nfe.Ide.finNFe == TfscFinalidadeNFe::fnNormal ||
               nfe.Ide.finNFe == TfscFinalidadeNFe::fnComplementar;
    }

    // Appends the message and a line break when the rule failed.
    void regra(bool falhou, const QString &mensagem)
    {
        if (falhou)
            erros += mensagem + QStringLiteral("\r\n");
    }
};

// Header rules of every model, of the NFC-e and of the NF-e, billing and authorised downloads.
void regrasCabecalho(Contexto &c);
// Item rules, totals against the items and payment rules.
void regrasItens(Contexto &c);

inline bool branco(const QString &texto)
{
    return texto.trimmed().isEmpty();
}
// IBGE code of a state abbreviation; 0 for any other text ("EX" included).
int codigoUF(const QString &uf);
// The first two digits of a number in decimal, as a number (0 when there are none).
int doisPrimeirosDigitos(int numero);
} // namespace tavil::fiscal::regras
