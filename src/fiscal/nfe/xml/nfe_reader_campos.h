#pragma once

// The NF-e reader's tables of group fields: each table names the fields of one group with what each one
// sets, so that the group is read in one pass over its elements (TLeitor::rCampos) instead of one search
// per field. Fields are set in table order, so a conversion error leaves the ones before it set.

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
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
    using Valor = std::remove_cvref_t<decltype(g.*M)>;
    if constexpr (std::is_enum_v<Valor> && sizeof(Valor) == 1) {
        // A short ASCII code (most are one to three digits) is converted once and kept, by its bytes, in
        // a few slots of the setter (one word each: the code, its length and the value).
        std::string_view curto;
        if (c.textoAscii(&curto) && curto.size() <= 6) {
            static std::atomic<std::uint64_t> guardados[8];
            std::uint64_t chave = std::uint64_t(curto.size()) << 48;
            for (std::size_t i = 0; i < curto.size(); ++i)
                chave |= std::uint64_t(static_cast<unsigned char>(curto[i])) << (8 * i);
            std::atomic<std::uint64_t> &slot = guardados[(chave * 0x9E3779B97F4A7C15ull) >> 61];
            const std::uint64_t guardado = slot.load(std::memory_order_relaxed);
            if ((guardado & 0x00FFFFFFFFFFFFFFull) == chave) {
                g.*M = static_cast<Valor>(std::uint8_t(guardado >> 56));
                return;
            }
            const Valor v = Conversao(ok, QString::fromLatin1(curto.data(), qsizetype(curto.size())));
            slot.store(chave | (std::uint64_t(static_cast<std::uint8_t>(v)) << 56),
                       std::memory_order_relaxed);
            g.*M = v;
            return;
        }
    }
    g.*M = Conversao(ok, c.texto());
}

} // namespace tavil::fiscal::leitura
