#pragma once

#include "fiscal/cte/ini/cte_ini.h"
#include "fiscal/nfe/ini/nfe_ini_internal.h"
#include "fiscal/nfe/ini/nfe_ini_texto.h"

// Shared pieces of the CT-e INI reader and writer; the section routines live in one file per family
// (identification, parties, values and taxes; the normal CT-e's content; the writer).
namespace tavil::fiscal::cte::ini {

using fiscal::ini::Chaves;
using fiscal::ini::Escritor;

// The values of one INI text with the CT-e reader's forms.
class Leitor
{
public:
    Leitor(const TNFeIniTexto &ini, const TConfigCTeIni &config);

    const TConfigCTeIni &config;

    bool existe(const QString &secao) const { return m_ini.SecaoExiste(secao); }
    // The section of index i under the longer name when that one exists, else under the shorter.
    QString escolherPrefixo(const QString &longo, const QString &curto, int i) const
    {
        const QString s = longo + IniContador(i, 3);
        return existe(s) ? s : curto + IniContador(i, 3);
    }
    // True when one of the keys stands in the section (even empty).
    bool tem(const QString &secao, Chaves chaves) const;
    QString str(const QString &secao, Chaves chaves, const QString &padrao = {}) const
    {
        return m_valores.str(secao, chaves, padrao);
    }
    int inteiro(const QString &secao, Chaves chaves, int padrao = 0) const
    {
        return m_valores.inteiro(secao, chaves, padrao);
    }
    int inteiroEstrito(const QString &secao, Chaves chaves) const;
    Currency dec(const QString &secao, Chaves chaves) const { return m_valores.dec(secao, chaves); }
    double dbl(const QString &secao, Chaves chaves) const { return m_valores.dbl(secao, chaves); }
    // A value that cannot be read raises platform::EConvertError naming the section and the key.
    TDateTime data(const QString &secao, Chaves chaves) const;
    TDateTime hora(const QString &secao, Chaves chaves) const;
    template <typename E>
    E codigo(E (*conversao)(bool &, const QString &), const QString &secao, Chaves chaves,
             const QString &padrao = {}) const
    {
        bool ok = false;
        return conversao(ok, str(secao, chaves, padrao));
    }

    // Calls f(section, index) for each index from 1 while the stop key stands in the section of that
    // index (and, with fimVazio, is not empty); the run ends at the first gap or at the last index the
    // width can write.
    template <typename F>
    void serie(const QString &prefixo, Chaves parada, bool fimVazio, F f, int largura = 3) const
    {
        const int maximo = IniContadorMaximo(largura);
        for (int i = 1; i <= maximo; ++i) {
            const QString s = prefixo + IniContador(i, largura);
            if (!tem(s, parada) || (fimVazio && str(s, parada).isEmpty()))
                return;
            f(s, i);
        }
    }

private:
    [[noreturn]] void invalido(const char *oQue, const QString &secao, Chaves chaves,
                               const QString &valor) const;

    const TNFeIniTexto &m_ini;
    fiscal::ini::Leitor m_valores;
};

// Numbered section names: the prefix with each index in three digits.
inline QString n3(int i)
{
    return IniContador(i, 3);
}

// Identification, route, complement, parties, values and taxes.
void lerCabecalho(const Leitor &l, TCTe &cte);
void lerValores(const Leitor &l, TCTe &cte);
void lerDocumentos(const Leitor &l, TCTe &cte);
// The normal CT-e's content, modals, GTV-e detail and the closing groups.
void lerNormal(const Leitor &l, TCTe &cte);
void lerModais(const Leitor &l, TCTe &cte);
void lerFechamento(const Leitor &l, TCTe &cte);

// An address of the emitter's form (emitter, GTV-e origin and destination).
void escreverEnderEmit(Escritor &e, const QString &secao, const TEnderEmit &endereco);
void escreverCabecalho(Escritor &e, const TCTe &cte, const TConfigCTeIni &config);
void escreverNormal(Escritor &e, const TCTe &cte, const TConfigCTeIni &config);
void escreverFechamento(Escritor &e, const TCTe &cte, const TConfigCTeIni &config);

// Fails naming the group when the run holds more items than its width can number.
void verificaTamanho(int itens, const char *grupo, int largura = 3);

} // namespace tavil::fiscal::cte::ini
