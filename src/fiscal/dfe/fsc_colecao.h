#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavil::fiscal {

// An owned, ordered list of groups of the document tree. Items keep their address while the list
// grows (a caller may fill the item New returned after adding more); copying the list copies every
// item (deep copy), and the list frees its items with itself.
template <typename T> class TFscColecao
{
public:
    TFscColecao() = default;
    TFscColecao(const TFscColecao &outra) { Assign(outra); }
    TFscColecao &operator=(const TFscColecao &outra)
    {
        if (this != &outra)
            Assign(outra);
        return *this;
    }
    TFscColecao(TFscColecao &&) noexcept = default;
    TFscColecao &operator=(TFscColecao &&) noexcept = default;

    // Both append a new item with its defaults and return it.
    T &New()
    {
        m_itens.push_back(std::make_unique<T>());
        return *m_itens.back();
    }
    T &Add() { return New(); }

    // Items from 0 to Count() - 1; any other index throws std::out_of_range.
    T &Items(int indice) { return *m_itens[verificado(indice)]; }
    const T &Items(int indice) const { return *m_itens[verificado(indice)]; }
    // Replaces the item at the index with a copy of `item`, freeing the replaced one.
    void SetItems(int indice, const T &item) { m_itens[verificado(indice)] = std::make_unique<T>(item); }

    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }
    void Clear() { m_itens.clear(); }
    // Frees the item at the index; any other index throws std::out_of_range.
    void Delete(int indice) { m_itens.erase(m_itens.begin() + std::ptrdiff_t(verificado(indice))); }

    // Deep copy: the list is emptied and refilled with copies of the source's items, in order.
    void Assign(const TFscColecao &origem)
    {
        std::vector<std::unique_ptr<T>> copia;
        copia.reserve(origem.m_itens.size());
        for (const auto &item : origem.m_itens)
            copia.push_back(std::make_unique<T>(*item));
        m_itens.swap(copia);
    }

    bool operator==(const TFscColecao &outra) const
    {
        if (m_itens.size() != outra.m_itens.size())
            return false;
        for (std::size_t i = 0; i < m_itens.size(); ++i) {
            if (!(*m_itens[i] == *outra.m_itens[i]))
                return false;
        }
        return true;
    }

    // Range-for over the items themselves.
    template <typename Item, typename Base> class Iterador
    {
    public:
        explicit Iterador(Base it) : m_it(it) {}
        Item &operator*() const { return **m_it; }
        Item *operator->() const { return m_it->get(); }
        Iterador &operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator==(const Iterador &o) const { return m_it == o.m_it; }

    private:
        Base m_it;
    };
    using iterator = Iterador<T, typename std::vector<std::unique_ptr<T>>::iterator>;
    using const_iterator = Iterador<const T, typename std::vector<std::unique_ptr<T>>::const_iterator>;
    iterator begin() { return iterator(m_itens.begin()); }
    iterator end() { return iterator(m_itens.end()); }
    const_iterator begin() const { return const_iterator(m_itens.begin()); }
    const_iterator end() const { return const_iterator(m_itens.end()); }

private:
    std::size_t verificado(int indice) const
    {
        if (indice < 0 || indice >= Count())
            throw std::out_of_range("Índice da lista fora dos limites (" + std::to_string(indice) + ")");
        return std::size_t(indice);
    }

    std::vector<std::unique_ptr<T>> m_itens;
};

} // namespace tavil::fiscal
