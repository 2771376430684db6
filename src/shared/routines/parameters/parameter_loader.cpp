/*
 * Holds the loaded rows and an index from key text to row position, so a lookup needs no scan.
 */
#include "shared/routines/parameters/parameter_loader.h"

namespace tavil::shared {

TCarregaDadosBanco::TCarregaDadosBanco() = default;
TCarregaDadosBanco::~TCarregaDadosBanco() = default;

void TCarregaDadosBanco::defineRegistros(std::vector<Registro> registros)
{
    m_registros = std::move(registros);
    // The index stores positions in m_registros, so it has to be rebuilt with the rows.
    m_primeiraLinha.clear();
    for (int i = 0; i < int(m_registros.size()); ++i) {
        // QHash::insert would overwrite: without this check a key at rows 2 and 5 would answer
        // with row 5.
        if (!m_primeiraLinha.contains(m_registros[std::size_t(i)].informacao))
            m_primeiraLinha.insert(m_registros[std::size_t(i)].informacao, i);
    }
}

bool TCarregaDadosBanco::BuscaRegistroBanco(TCampos &campo) const
{
    const auto encontrado = m_primeiraLinha.constFind(campo.Informacao);
    if (encontrado == m_primeiraLinha.constEnd())
        return false;
    const Registro &registro = m_registros[std::size_t(*encontrado)];
    campo.Informacao = registro.informacao;
    campo.Conteudo = registro.conteudo;
    campo.Descricao = registro.descricao;
    return true;
}

} // namespace tavil::shared
