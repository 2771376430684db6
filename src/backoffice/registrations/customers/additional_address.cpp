/*
 * Holds the lists and text checks behind an additional-address form; no function here runs a query
 * itself. The two list functions hand out shared constants, and FormataComMascara lays a postal
 * code out as it is typed. ValidaEnderecoComplementar refuses bad input, while AvisoEstadoDoCep
 * only returns a warning text and leaves the decision to the caller.
 */
#include "backoffice/registrations/customers/additional_address.h"

#include "platform/db/query.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

const QStringList &TiposLogradouro()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList tipos = {
        QStringLiteral("Outros"),     QStringLiteral("Aeroporto"), QStringLiteral("Alameda"),
        QStringLiteral("Área"),       QStringLiteral("Avenida"),   QStringLiteral("Caixa Postal"),
        QStringLiteral("Campo"),      QStringLiteral("Chácara"),   QStringLiteral("Colonia"),
        QStringLiteral("Condomínio"), QStringLiteral("Conjunto"),  QStringLiteral("Distrito"),
        QStringLiteral("Esplanada"),  QStringLiteral("Estação"),   QStringLiteral("Estrada"),
        QStringLiteral("Favela"),     QStringLiteral("Fazenda"),   QStringLiteral("Feira"),
        QStringLiteral("Jardim"),     QStringLiteral("Ladeira"),   QStringLiteral("Lago"),
        QStringLiteral("Lagoa"),      QStringLiteral("Largo"),     QStringLiteral("Loteamento"),
        QStringLiteral("Morro"),      QStringLiteral("Núcleo"),    QStringLiteral("Parque"),
        QStringLiteral("Passarela"),  QStringLiteral("Pátio"),     QStringLiteral("Praça"),
        QStringLiteral("Quadra"),     QStringLiteral("Recanto"),   QStringLiteral("Residencial"),
        QStringLiteral("Rodovia"),    QStringLiteral("Rua"),       QStringLiteral("Servidão"),
        QStringLiteral("Setor"),      QStringLiteral("Sítio"),     QStringLiteral("Travessa"),
        QStringLiteral("Trecho"),     QStringLiteral("Trevo"),     QStringLiteral("Vale"),
        QStringLiteral("Vereda"),     QStringLiteral("Via"),       QStringLiteral("Viaduto"),
        QStringLiteral("Viela"),      QStringLiteral("Vila")};
    return tipos;
}

const QStringList &SiglasUF()
{
    static const QStringList ufs = shared::EstadosBrasileiros() + QStringList{QStringLiteral("EX")};
    return ufs;
}

QString FormataComMascara(const QString &texto, const QString &mascara)
{
    QString r = texto;
    const int tamanho = static_cast<int>(texto.size());
    // One pass fixes the text in place: with mask "99999-999", "12345678" gets the hyphen at index
    // 5 and becomes "12345-678". The check against r.size() is needed because a removal shortens r
    // below the original length.
    for (int i = 0; i < tamanho && i < r.size(); ++i) {
        if (i >= mascara.size())
            break;
        const bool digito = r.at(i).isDigit();
        if (mascara.at(i) == QLatin1Char('9')) {
            // Only a text one character too long loses its stray character: "12a345-678" becomes
            // "12345-678". At other lengths the non-digit stays.
            if (!digito && r.size() == mascara.size() + 1)
                r.remove(i, 1);
        } else if (digito) {
            r.insert(i, mascara.at(i));
        }
    }
    return r;
}

std::optional<FalhaEnderecoComplementar>
ValidaEnderecoComplementar(const QString &cep, const QString &logradouro, const QString &municipio)
{
    const QString semMascara = QStringLiteral("     -   ");
    // An untouched masked field holds blanks and a hyphen, which trimming does not empty, hence
    // the second comparison.
    if (cep.trimmed().isEmpty() || cep == semMascara)
        return FalhaEnderecoComplementar{QStringLiteral("Favor informe um CEP."), QStringLiteral("edCEP"),
                                         true};
    if (logradouro.trimmed().isEmpty())
        return FalhaEnderecoComplementar{QStringLiteral("Favor informe um logradouro."),
                                         QStringLiteral("edLogr"), true};
    // Runs after the empty check, so an unfilled CEP gets its own message instead of "CEP
    // inválido.".
    if (shared::UfDoCep(cep).isEmpty())
        return FalhaEnderecoComplementar{QStringLiteral("CEP inválido."), QStringLiteral("edCEP"), false};
    if (municipio.trimmed().isEmpty())
        return FalhaEnderecoComplementar{QStringLiteral("Favor informe um município"),
                                         QStringLiteral("cbMun"), true};
    return std::nullopt;
}

QString AvisoEstadoDoCep(const QString &cep, const QString &uf, const QString &qual)
{
    if (uf.trimmed().isEmpty() || shared::ApenasNumeros(cep).isEmpty() || shared::CepPertenceUF(cep, uf))
        return QString();
    // Both values go into one arg call, so a "%2" inside qual would not be taken for a
    // placeholder.
    return QStringLiteral("Estado errado para o CEP do endereço %1: %2.").arg(qual, cep);
}

} // namespace tavil::backoffice
