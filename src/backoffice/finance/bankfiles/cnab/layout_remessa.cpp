/*
 * Chooses the layout that writes a wallet's file and adapts the 240-column writer to the
 * TLayoutRemessa interface. LayoutRemessa() looks up the bank, then the path for the wallet's
 * type, CNAB and code, and returns either the adapter or a 400-column layout. The adapter hands
 * the records to TRemessaCnab240 and takes folder, name rule and audit option from its profile.
 */
#include "backoffice/finance/bankfiles/cnab/layout_remessa.h"

#include "backoffice/finance/bankfiles/cnab/registros_cnab400.h"
#include "backoffice/finance/bankfiles/cnab/remessa_cnab240.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;

namespace {

// A CNAB 240 bank path as a layout of the run.
class TLayoutCnab240 final : public TLayoutRemessa
{
public:
    TLayoutCnab240(const TPerfilCnab240 &perfil, const TCarteiraRemessa &w, const TEmitenteRemessa &e,
                   const TDatasRemessa &d, bool geraSegmentoS)
        : m_carteira(w), m_data(d.Servidor),
          m_remessa(perfil, w, e, d.Servidor, d.HoraServidor, geraSegmentoS)
    {
    }

    QString pasta() const override { return QString::fromUtf16(m_remessa.perfil().Pasta); }
    QString nomeArquivo(const TArquivoExiste &existe) const override
    {
        return NomeArquivoRemessa(m_remessa.perfil().NomeArquivo, m_carteira.CodCedente, m_data, existe);
    }
    QStringList abre() override { return m_remessa.abre(); }
    QStringList titulo(const TTituloRemessa &t, const TSacadoRemessa &s) override
    {
        return m_remessa.titulo(t, s);
    }
    // Translates the movement code the writer holds, so it must be read after titulo() and before
    // the next title. A code other than these three gives Nenhuma.
    TAcaoTitulo acao() const override
    {
        const QString &m = m_remessa.codigoMovimento();
        if (m == u"01")
            return TAcaoTitulo::Entrada;
        if (m == u"02")
            return TAcaoTitulo::Baixa;
        if (m == u"31")
            return TAcaoTitulo::Alteracao;
        return TAcaoTitulo::Nenhuma;
    }
    QStringList fecha() override { return m_remessa.fecha(); }
    bool avancaNumeroRemessa() const override { return true; }
    QStringList auditorias(const QString &nomeCarteira, const QString &caminho) const override
    {
        // The first text is "name=path"; a profile with AuditoriaCaminho adds a second one with
        // the bare path.
        QStringList r{nomeCarteira + u"="_s + caminho};
        if (m_remessa.perfil().AuditoriaCaminho)
            r << caminho;
        return r;
    }
    int largura() const override { return 240; }

private:
    // Held by reference, so the wallet must stay alive as long as the layout.
    const TCarteiraRemessa &m_carteira;
    QDate m_data;
    TRemessaCnab240 m_remessa;
};

} // namespace

std::unique_ptr<TLayoutRemessa> LayoutRemessa(const TCarteiraRemessa &w, const TEmitenteRemessa &e,
                                              const TDatasRemessa &d, const TParametrosRemessa &p,
                                              bool geraSegmentoS)
{
    const TBanco *banco = Banco(w.CodBanco);
    const TCaminhoRemessa *c = banco ? CaminhoRemessa(*banco, w.TipoCart, w.Cnab, w.Carteira) : nullptr;
    // Null comes back for an unknown bank, for a wallet with no path and for a path whose writer
    // is not Registros, so callers must test the result.
    if (!c || c->Escritor != TEscritorRemessa::Registros)
        return nullptr;
    // A 240 profile takes precedence; Layout400 is read only when there is none.
    if (c->Perfil240)
        return std::make_unique<TLayoutCnab240>(*c->Perfil240, w, e, d, geraSegmentoS);
    return LayoutCnab400(c->Layout400, w, e, d, p);
}

} // namespace tavil::backoffice::bankfiles
