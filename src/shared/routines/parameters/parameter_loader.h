#pragma once

#include "shared/routines/parameters/parameter_field.h"

#include <QHash>
#include <QString>

#include <vector>

namespace tavil::shared {

// Holds the shared rows of TB_PARAMETRO loaded once and finds, for a key, its row (the first one given,
// should a key come twice).
class TCarregaDadosBanco
{
public:
    // One loaded row (only the three columns the store uses).
    struct Registro
    {
        QString informacao;
        QString conteudo;
        QString descricao;
    };

    TCarregaDadosBanco();
    ~TCarregaDadosBanco();
    TCarregaDadosBanco(const TCarregaDadosBanco &) = delete;
    TCarregaDadosBanco &operator=(const TCarregaDadosBanco &) = delete;

    // Keeps the given rows, in that order, in place of the rows held so far.
    void defineRegistros(std::vector<Registro> registros);
    const std::vector<Registro> &registros() const { return m_registros; }

    // Copies the first loaded row whose INFORMACAO equals campo.Informacao (whole text, case-sensitive)
    // into the record, its description included. Answers whether a row was found; when none was, the
    // record is left as it was.
    bool BuscaRegistroBanco(TCampos &campo) const;

private:
    std::vector<Registro> m_registros;   // in the order the server returned them
    QHash<QString, int> m_primeiraLinha; // key text -> index of its first row
};

} // namespace tavil::shared
