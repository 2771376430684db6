#pragma once

#include <initializer_list>

#include <QString>

#include "fiscal/nfe/ini/nfe_ini.h"
#include "fiscal/nfe/ini/nfe_ini_texto.h"
#include "fiscal/nfe/model/nfe_document_tree.h"

// Shared helpers of the NF-e INI reader and writer; the section routines live in one file per group
// family (head, items, taxes, closing groups).
namespace tavil::fiscal::ini {

// Key names tried in order: the first present one gives the value ("A, else B, else C").
using Chaves = std::initializer_list<const char *>;

class Leitor
{
public:
    Leitor(const TNFeIniTexto &ini, const TConfigNFeIni &config) : config(config), m_ini(ini) {}

    const TConfigNFeIni &config;

    bool existe(const QString &secao) const { return m_ini.SecaoExiste(secao); }
    // The first name when that section exists, else the second.
    QString escolher(const QString &primeira, const QString &segunda) const
    {
        return existe(primeira) ? primeira : segunda;
    }
    QString str(const QString &secao, Chaves chaves, const QString &padrao = {}) const;
    // The group is there when its presence key holds something other than empty and "FIM".
    bool presente(const QString &secao, Chaves chaves) const;
    int inteiro(const QString &secao, Chaves chaves, int padrao = 0) const;
    int inteiroEstrito(const QString &secao, Chaves chaves) const;
    Currency dec(const QString &secao, Chaves chaves, Currency padrao = {}) const;
    double dbl(const QString &secao, Chaves chaves, double padrao = 0) const;
    TDateTime data(const QString &secao, Chaves chaves) const;
    template <typename E>
    E codigo(E (*conversao)(bool &, const QString &), const QString &secao, Chaves chaves,
             const QString &padrao) const
    {
        bool ok = false;
        return conversao(ok, str(secao, chaves, padrao));
    }

private:
    const TNFeIniTexto &m_ini;
};

class Escritor
{
public:
    TNFeIniTexto ini;

    // Line breaks become the escapes \x0D and \x0A.
    void str(const QString &secao, const char *chave, const QString &valor);
    void inteiro(const QString &secao, const char *chave, long long valor);
    void dec(const QString &secao, const char *chave, Currency valor);
    void dbl(const QString &secao, const char *chave, double valor);
    void data(const QString &secao, const char *chave, TDateTime valor);
    void dataHora(const QString &secao, const char *chave, TDateTime valor);
    template <typename E>
    void codigo(QString (*conversao)(E), const QString &secao, const char *chave, E valor)
    {
        str(secao, chave, conversao(valor));
    }
};

// Numbered section name: base + counters (each padded and cut to its width).
inline QString secao(const char *base, int numero, int largura = 3)
{
    return QLatin1String(base) + IniContador(numero, largura);
}
inline QString secao(const char *base, int item, int numero, int largura)
{
    return QLatin1String(base) + IniContador(item, 3) + IniContador(numero, largura);
}

// Empty once surrounding blanks are removed.
bool branco(const QString &texto);

// Head: version, identification, references, emitter, tax-office issue, recipient, places.
void lerCabecalho(const Leitor &l, TNFe &nfe);
void escreverCabecalho(Escritor &e, const TNFe &nfe);
// Persons allowed to download the XML (read with the head, written after the transport).
void lerAutXML(const Leitor &l, TNFe &nfe);
void escreverAutXML(Escritor &e, const TNFe &nfe);
// Items with their product groups and taxes.
void lerItens(const Leitor &l, TNFe &nfe);
void escreverItens(Escritor &e, const TNFe &nfe);
void lerImpostos(const Leitor &l, TDetCollectionItem &det, int item);
void escreverImpostos(Escritor &e, const TDetCollectionItem &det, int item);
// Totals, transport, billing, payment and the closing groups.
void lerFechamento(const Leitor &l, TNFe &nfe);
void escreverFechamento(Escritor &e, const TNFe &nfe);

} // namespace tavil::fiscal::ini
