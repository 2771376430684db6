/*
 * Keeps one separately allocated record per key and refills it on every read: the built-in
 * definition is written first, then a loaded row, if the loader finds one, overwrites it.
 * Definitions and records are matched by index, so both lists must keep the same length and order.
 */
#include "shared/routines/parameters/parameter_group.h"

#include "shared/routines/parameters/parameter_loader.h"

#include <stdexcept>

namespace tavil::shared {

TGrupoParametros::TGrupoParametros(const TCarregaDadosBanco *carregador,
                                   std::span<const DefinicaoParametro> definicoes)
    : m_carregador(carregador), m_definicoes(definicoes)
{
    m_campos.reserve(definicoes.size());
    // The records do not move with the vector, so a reference from campo stays good until SetCampo
    // swaps that record out.
    for (std::size_t i = 0; i < definicoes.size(); ++i)
        m_campos.push_back(std::make_unique<TCampos>());
}

TGrupoParametros::~TGrupoParametros() = default;

TCampos &TGrupoParametros::campo(int indice)
{
    if (indice < 0 || indice >= quantidade())
        throw std::out_of_range("parameter key index out of range");
    const DefinicaoParametro &definicao = m_definicoes[std::size_t(indice)];
    TCampos &registro = *m_campos[std::size_t(indice)];
    // The key text must be in place before the lookup, because the loader searches by it.
    registro.Informacao = QString::fromUtf8(definicao.informacao);
    registro.Conteudo = QString::fromUtf8(definicao.padrao);
    registro.Descricao = QString::fromUtf8(definicao.descricao);
    // Without a loader the built-in value stands.
    if (m_carregador)
        m_carregador->BuscaRegistroBanco(registro);
    return registro;
}

std::unique_ptr<TCampos> TGrupoParametros::SetCampo(int indice, std::unique_ptr<TCampos> novo)
{
    if (indice < 0 || indice >= quantidade() || !novo)
        throw std::invalid_argument("invalid parameter record replacement");
    std::swap(m_campos[std::size_t(indice)], novo);
    return novo;
}

int TGrupoParametros::indiceDe(const QString &informacao) const
{
    for (int i = 0; i < quantidade(); ++i) {
        if (informacao == QString::fromUtf8(m_definicoes[std::size_t(i)].informacao))
            return i;
    }
    return -1;
}

} // namespace tavil::shared
