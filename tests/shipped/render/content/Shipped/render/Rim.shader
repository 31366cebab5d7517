{"name": "Shipped/Rim", "properties": [{"name": "_Color", "type": "Color"}, {"name": "_TintColor", "type": "Color"}]}
