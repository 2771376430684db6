// Charts follow the window's size.
window.addEventListener('resize', function () {
  if (typeof echarts === 'undefined') { return; }
  document.querySelectorAll('[_echarts_instance_]').forEach(function (el) {
    var c = echarts.getInstanceByDom(el);
    if (c) { c.resize(); }
  });
});
