#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "shared/routines/registrations/registration_lookups.h"

namespace tavil::platform::db {
class Connection;
}

// The rules of the additional-address dialog (a delivery address of a customer or a supplier), without
// widgets: the postal-code mask, the lists of states, street types and municipalities, and the checks of OK.
namespace tavil::backoffice {

// The 47 street types of the dialog's list, "Outros" first.
const QStringList &TiposLogradouro();
// The states of the lists, "EX" (abroad) last.
const QStringList &SiglasUF();

// The text kept in a digit mask ("99999-999"): a non-digit at a "9" of a text one character longer than
// the mask is dropped, and the mask's literal is put before a digit standing at its place.
QString FormataComMascara(const QString &texto, const QString &mascara);

// The municipalities of a state (id, name) by name.
using shared::MunicipiosDaUF;

// A refusal of OK: message, whether it is a message box ("Atenção") or a plain message, and the control.
struct FalhaEnderecoComplementar
{
    QString mensagem;
    QString foco;
    bool caixaMensagem = true;

    bool operator==(const FalhaEnderecoComplementar &) const = default;
};

// The checks of OK in their order: CEP, street, a CEP of some state, municipality.
std::optional<FalhaEnderecoComplementar>
ValidaEnderecoComplementar(const QString &cep, const QString &logradouro, const QString &municipio);

// The warning of a CEP outside the chosen state (empty when it fits, or either is empty).
QString AvisoEstadoDoCep(const QString &cep, const QString &uf,
                         const QString &qual = QStringLiteral("principal"));

} // namespace tavil::backoffice
