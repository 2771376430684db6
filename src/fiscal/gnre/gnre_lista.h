#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal::gnre {

// An owning list of the GNRE data objects: items are appended with New, reached by a zero-based index
// (an index outside the list raises instead of reaching past the end) and may be replaced.
template <typename T> class TGNRELista
{
public:
    T &New()
    {
        m_itens.push_back(std::make_unique<T>());
        return *m_itens.back();
    }
    T &Add() { return New(); }
    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }
    void Clear() { m_itens.clear(); }
    T &Items(int indice) { return *m_itens.at(verifica(indice)); }
    const T &Items(int indice) const { return *m_itens.at(verifica(indice)); }
    T &operator[](int indice) { return Items(indice); }
    const T &operator[](int indice) const { return Items(indice); }
    void SetItem(int indice, std::unique_ptr<T> item) { m_itens.at(verifica(indice)) = std::move(item); }

    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    std::size_t verifica(int indice) const
    {
        if (indice < 0 || indice >= Count())
            throw EFscException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
        return std::size_t(indice);
    }
    std::vector<std::unique_ptr<T>> m_itens;
};

} // namespace tavil::fiscal::gnre
