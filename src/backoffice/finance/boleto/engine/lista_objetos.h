#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <QString>

namespace tavil::backoffice::boleto {

// An owning list of objects: removing or clearing frees them. GetObject outside the list raises the
// index error; callers check Count first.
template <typename T> class TListaObjetos
{
public:
    int Add(std::unique_ptr<T> item)
    {
        m_itens.push_back(std::move(item));
        return int(m_itens.size()) - 1;
    }
    T *GetObject(int indice) const
    {
        if (indice < 0 || indice >= Count())
            throw std::out_of_range(
                QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice).toStdString());
        return m_itens[std::size_t(indice)].get();
    }
    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }
    void Clear() { m_itens.clear(); }
    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    std::vector<std::unique_ptr<T>> m_itens;
};

} // namespace tavil::backoffice::boleto
