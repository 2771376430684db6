/*
 * Fills the gaps of an address from the single fixed-width text that HistoricoCEP gives for a
 * postal code, cutting it by column position. The string version does the lookup and the merging.
 * The dataset version copies four fields into a TEnderecoPeloCEP, hands it over and writes all
 * four back only when the history answered.
 */
#include "shared/routines/registrations/address_by_postal_code.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/registrations/registration_lookups.h"

namespace tavil::shared {

namespace {

// Widths of the history's answer (see HistoricoCEP).
constexpr int kTipo = 15;
constexpr int kLogradouro = 35;
constexpr int kBairro = 35;

void completaEmBranco(QString &valor, const QString &doHistorico)
{
    if (valor.trimmed().isEmpty() && !doHistorico.isEmpty())
        valor = doHistorico;
}

} // namespace

bool CompletaEnderecoPeloCEP(const QString &cep, TEnderecoPeloCEP &endereco)
{
    const QString codigo = cep.trimmed();
    if (codigo.isEmpty() || codigo.endsWith(QLatin1String("000")))
        return false;
    const QString resposta = HistoricoCEP(codigo);
    if (resposta.isEmpty())
        return false;
    completaEmBranco(endereco.tipo, resposta.mid(0, kTipo).trimmed());
    // By the widths above, the type takes columns 0 to 14, the street 15 to 49 and the district 50
    // to 84. Past the end mid gives an empty text, so a short answer leaves those parts untouched.
    completaEmBranco(endereco.logradouro, resposta.mid(kTipo, kLogradouro).trimmed());
    completaEmBranco(endereco.bairro, resposta.mid(kTipo + kLogradouro, kBairro).trimmed());
    // Going through a number drops padding and leading zeros ("0001234" becomes "1234"), and a
    // blank slice gives "0".
    endereco.idCidade = QString::number(resposta.mid(kInicioCidadeHistoricoCEP, 7).trimmed().toInt());
    return true;
}

void PreencheEnderecoPeloCEP(const QString &cep, platform::dataset::ClientDataSet &cadastro)
{
    using platform::dataset::DataSetState;
    if (cadastro.state() != DataSetState::Edit && cadastro.state() != DataSetState::Insert)
        cadastro.edit();
    if (cadastro.fieldByName(QStringLiteral("END_CEP")).asString().trimmed().isEmpty())
        return;
    auto campo = [&cadastro](const char *nome) -> platform::dataset::Field & {
        return cadastro.fieldByName(QLatin1String(nome));
    };
    TEnderecoPeloCEP endereco{campo("END_TIPO").asString(), campo("END_LOGRAD").asString(),
                              campo("END_BAIRRO").asString(), campo("ID_CIDADE").asString()};
    if (!CompletaEnderecoPeloCEP(cep, endereco))
        return;
    campo("END_TIPO").setAsString(endereco.tipo);
    campo("END_LOGRAD").setAsString(endereco.logradouro);
    campo("END_BAIRRO").setAsString(endereco.bairro);
    campo("ID_CIDADE").setAsString(endereco.idCidade);
}

} // namespace tavil::shared
