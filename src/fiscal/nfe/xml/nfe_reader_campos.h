#pragma once

// The NF-e reader's tables of group fields: each table names the fields of one group with what each one
// sets, so that the group is read in one pass over its elements (TLeitor::rCampos) instead of one search
// per field. Fields are set in table order, so a conversion error leaves the ones before it set.

#include <initializer_list>
#include <vector>

#include <QVarLengthArray>

#include "fiscal/dfe/leitor.h"

namespace tavil::fiscal::leitura {

template <typename G> struct Campo
{
    const char *nome;
    void (*ler)(G &, const TCampoLido &);
};

template <typename G> class TabelaCampos
{
public:
    TabelaCampos(std::initializer_list<Campo<G>> campos) : m_campos(campos), m_nomes(m_campos) {}

    // Reads every field of the table from the reader's current group into `grupo`.
    void ler(const TLeitor &leitor, G &grupo) const
    {
        QVarLengthArray<xmlNode *, 96> achados(m_nomes.size());
        leitor.rCampos(m_nomes, achados.data());
        for (int i = 0; i < m_nomes.size(); ++i) {
            const Campo<G> &c = m_campos[std::size_t(i)];
            c.ler(grupo, TCampoLido(achados[i], c.nome));
        }
    }

private:
    std::vector<Campo<G>> m_campos;
    TNomesCampos m_nomes;
};

template <typename> struct Membro;
template <typename C, typename V> struct Membro<V C::*>
{
    using Classe = C;
};
template <auto M> using ClasseDe = typename Membro<decltype(M)>::Classe;

// Setters by field kind, as the reader's Texto, Esp, Inteiro, Decimal, Real, Data and Codigo read.
template <auto M> void texto(ClasseDe<M> &g, const TCampoLido &c)
{
    g.*M = c.texto();
}
template <auto M> void inteiro(ClasseDe<M> &g, const TCampoLido &c)
{
    g.*M = c.inteiro();
}
template <auto M, TfscTipoCampo Tipo = TfscTipoCampo::tcDe2> void decimal(ClasseDe<M> &g, const TCampoLido &c)
{
    g.*M = c.decimal(Tipo);
}
template <auto M> void de4(ClasseDe<M> &g, const TCampoLido &c)
{
    g.*M = c.decimal(TfscTipoCampo::tcDe4);
}
template <auto M, TfscTipoCampo Tipo> void real(ClasseDe<M> &g, const TCampoLido &c)
{
    g.*M = c.real(Tipo);
}
template <auto M, TfscTipoCampo Tipo = TfscTipoCampo::tcDat> void data(ClasseDe<M> &g, const TCampoLido &c)
{
    g.*M = c.data(Tipo);
}
template <auto M, auto Conversao> void codigo(ClasseDe<M> &g, const TCampoLido &c)
{
    bool ok = false;
    if (!c.presente()) {
        // An absent code reads as the empty text does, the same value every time.
        static const auto vazio = [] {
            bool semCodigo = false;
            return Conversao(semCodigo, QString());
        }();
        g.*M = vazio;
        return;
    }
    g.*M = Conversao(ok, c.texto());
}

} // namespace tavil::fiscal::leitura
